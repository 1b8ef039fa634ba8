/*
 * Registers the build function of each world with the engine, and tells from one fixed list which
 * world follows another.
 */
#include "game/content/Worlds.h"

#include "engine/core/Engine.h"
#include "game/content/ArenaWorld.h"
#include "game/content/ConsentWorld.h"
#include "game/content/LoadingWorld.h"

namespace fidgo {
namespace {
// NextInBuild follows this order, not that of Register: "consent" leads to "game_universal", and
// that to "loading".
constexpr const char* BUILD_ORDER[] = {Worlds::CONSENT, Worlds::GAME, Worlds::LOADING};
}  // namespace

void Worlds::Register(engine::Engine& engine) {
    engine.RegisterWorld(CONSENT, &ConsentWorld::Build);
    engine.RegisterWorld(LOADING, &LoadingWorld::Build);
    engine.RegisterWorld(GAME, &ArenaWorld::Build);
}

std::string Worlds::NextInBuild(const std::string& world) {
    constexpr std::size_t COUNT = std::size(BUILD_ORDER);
    // Stops one short of the end, so i + 1 stays inside the array.
    for (std::size_t i = 0; i + 1 < COUNT; ++i) {
        if (world == BUILD_ORDER[i]) return BUILD_ORDER[i + 1];
    }
    return {};
}

}  // namespace fidgo
