#pragma once

#include "app/GamepadInput.h"
#include "app/KeyboardInput.h"
#include "app/PointerInput.h"
#include "app/TextEntry.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

namespace engine {
class Engine;
class UIInputSystem;
class Window;
}  // namespace engine

namespace fidgo_app {

// The window's device events, read at the start of every frame and handed to the UI input
// system, which delivers them right after: the window's own events (size, shown or hidden),
// closing the window (quits), pointers, keys, text entry and game pads. After the events the
// keyboard and the pads feed the movement axes; their direction keys steer only while no widget
// takes the focus.
class SdlInput : public engine::EngineSystem {
public:
    SdlInput(engine::Engine& engine, engine::Window& window, engine::UIInputSystem& ui);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void PollInput() override;

    GamepadInput& Gamepads() { return _gamepads; }

private:
    engine::Engine& _engine;
    engine::Window& _window;
    engine::UIInputSystem& _ui;
    PointerInput _pointers;
    KeyboardInput _keyboard;
    TextEntry _text;
    GamepadInput _gamepads;
    engine::Event<glm::ivec2>::Id _resizedHandler = 0;
};

}  // namespace fidgo_app
