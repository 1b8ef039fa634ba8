#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"

namespace engine {
class NavigationSystem;
class PhysicsSystem;
class RenderSystem;
class UIInputSystem;
class Window;
}  // namespace engine

namespace fidgo_app {

class SdlInput;
class WorldSoundSystem;

// Everything the game runs on: the engine with navigation, physics, UI input, drawing and sound,
// in a window or headless. Tests and benchmarks use it headless; the executable in both ways.
class GameHost {
public:
    struct Options {
        bool headless = true;
        bool development = false;
        glm::ivec2 size{720, 1280};
        bool fullscreen = false;
        // Share of the window's size the world is drawn at; 0 chooses (full size on a GPU, less
        // on a rasteriser that runs on the CPU).
        float renderScale = 0.0f;
        // Each frame waits for its picture, so that frame times are those of finished pictures.
        bool waitForPicture = false;
        // Sound through the audio device even when headless (a test that listens to the mix).
        bool sound = false;
    };

    explicit GameHost(const Options& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Registers the game's content and worlds and opens the first world. False when the game's
    // data cannot be read (reported in the log).
    bool Launch();
    // One frame; false once the application was asked to quit (window closed, exit confirmed).
    bool Frame();
    void Present();

    engine::Engine& Engine() { return *_engine; }
    engine::RenderSystem* Render() { return _render.get(); }
    // Where pointers, text and keys enter the UI, from the window or from a program.
    engine::UIInputSystem& UIInput() { return *_uiInput; }
    engine::Window* Window() { return _window.get(); }
    bool HasWindow() const { return _window != nullptr; }

private:
    Options _options;
    std::unique_ptr<engine::Window> _window;
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<SdlInput> _sdlInput;
    std::unique_ptr<engine::UIInputSystem> _uiInput;
    std::unique_ptr<engine::NavigationSystem> _navigation;
    std::unique_ptr<engine::PhysicsSystem> _physics;
    std::unique_ptr<WorldSoundSystem> _sound;
    std::unique_ptr<engine::RenderSystem> _render;
};

}  // namespace fidgo_app
