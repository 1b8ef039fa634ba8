#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace fidgo {

// The worlds of the game, registered with the engine by name, in the order of the build: the
// consent gate first, then the arena; the loading world lies between two levels.
class Worlds {
public:
    static constexpr const char* CONSENT = "consent";
    static constexpr const char* GAME = "game_universal";
    static constexpr const char* LOADING = "loading";
    // The world the application opens at launch.
    static constexpr const char* FIRST_WORLD = CONSENT;

    static void Register(engine::Engine& engine);
    // The world after `world` in the build; "" for the last one or an unknown one.
    static std::string NextInBuild(const std::string& world);
};

}  // namespace fidgo
