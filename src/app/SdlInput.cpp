/*
 * Drains SDL's event queue once per PollInput call and passes each event along a chain: window,
 * quit, pointers, keyboard, text, then game pads. The first handler to return true ends the chain
 * for that event. Once the queue is empty, text input is brought up to date and the movement axes
 * are fed from the held keys and pads.
 */
#include "app/SdlInput.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/device/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UIInputSystem.h"

namespace fidgo_app {

SdlInput::SdlInput(engine::Engine& engine, engine::Window& window, engine::UIInputSystem& ui)
    : EngineSystem(SlotType::DeviceInput),
      _engine(engine),
      _window(window),
      _ui(ui),
      _pointers(window, ui),
      _keyboard(ui),
      _text(window, ui),
      _gamepads(ui) {
    _resizedHandler = _window.Resized().Add([](glm::ivec2 size) {
        engine::Canvas::SetScreenSize({static_cast<float>(size.x), static_cast<float>(size.y)});
    });
}

// The window must outlive this object, as the handler is removed through it.
SdlInput::~SdlInput() { _window.Resized().Remove(_resizedHandler); }

void SdlInput::PollInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (_window.HandleEvent(event)) continue;
        if (event.type == SDL_QUIT) {
            _engine.RequestQuit();
            continue;
        }
        if (_pointers.Handle(event) || _keyboard.Handle(event) || _text.Handle(event)) continue;
        _gamepads.Handle(event);
    }
    _text.Update();
    // Arrows and d-pads move the focus while a widget can take it, and steer otherwise.
    const bool directionHeld = _keyboard.ArrowHeld() || _gamepads.DpadHeld();
    // One decision serves both devices, so arrows and d-pad cannot disagree on whether directions
    // steer. With no direction held, the search for a focusable widget is skipped.
    const bool directionsSteer = directionHeld && !engine::FocusNavigator::AnyFocusable();
    _keyboard.UpdateAxes(_ui.IsEditingText(), directionsSteer);
    _gamepads.UpdateAxes(directionsSteer);
}

}  // namespace fidgo_app
