#include "game/content/Worlds.h"

#include "engine/core/Engine.h"

namespace fidgo {

void Worlds::Register(engine::Engine& engine) {
    engine.RegisterWorld(LOADING, [] {});
    engine.RegisterWorld(GAME, [] {});
}

}  // namespace fidgo
