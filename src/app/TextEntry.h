#pragma once

#include <SDL_events.h>
#include <SDL_rect.h>

namespace engine {
class UIInputSystem;
class Window;
}  // namespace engine

namespace fidgo_app {

// The system's text input for the edited text field. It is on exactly while a field is edited
// (phones show their keyboard then), with the field's rect on screen given to input methods to
// place their candidate lists by; off, typing produces no text. Typed text and input-method
// compositions (short and long ones alike) go to the UI.
class TextEntry {
public:
    TextEntry(engine::Window& window, engine::UIInputSystem& ui);

    // True when the event was a text event.
    bool Handle(const SDL_Event& event);
    // After the frame's events: text input on or off as the UI edits, and the rect kept current.
    void Update();

private:
    engine::Window& _window;
    engine::UIInputSystem& _ui;
    bool _active = false;
    SDL_Rect _rect{0, 0, 0, 0};
};

}  // namespace fidgo_app
