#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
class UIInputSystem;
class Window;
}  // namespace engine

namespace fidgo_app {

// The window's device events, read at the start of every frame: pointer (mouse and touch) and
// text input go to the UI, Escape is the back key, WASD and the arrow keys feed the movement
// axes, and closing the window quits.
class SdlInput : public engine::EngineSystem {
public:
    SdlInput(engine::Engine& engine, engine::Window& window, engine::UIInputSystem& ui);
    void PollInput() override;

private:
    void UpdateKeyboardAxes();

    engine::Engine& _engine;
    engine::Window& _window;
    engine::UIInputSystem& _ui;
    bool _textInputActive = false;
};

}  // namespace fidgo_app
