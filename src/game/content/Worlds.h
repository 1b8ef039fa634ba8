#pragma once

namespace engine {
class Engine;
}

namespace fidgo {

// The worlds of the game, registered with the engine by name.
class Worlds {
public:
    static constexpr const char* LOADING = "loading";
    static constexpr const char* GAME = "game_universal";
    // The world the application opens at launch.
    static constexpr const char* FIRST_WORLD = GAME;

    static void Register(engine::Engine& engine);
};

}  // namespace fidgo
