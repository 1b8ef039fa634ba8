#pragma once

#include <set>

#include <SDL_events.h>

namespace engine {
class UIInputSystem;
}  // namespace engine

namespace fidgo_app {

// The keyboard: W A S D and the arrow keys steer (the "Horizontal" and "Vertical" axes; keys held
// together add up, each axis clamped to -1..1), and the UI gets its keys: Escape (and the
// system's back key), Enter, Space, Tab and Shift+Tab, the arrows and the editing keys, and
// Ctrl+V (or Shift+Insert) pastes the clipboard's text into the edited field. Held keys are
// tracked from their own down and up events.
class KeyboardInput {
public:
    explicit KeyboardInput(engine::UIInputSystem& ui);
    ~KeyboardInput();
    KeyboardInput(const KeyboardInput&) = delete;
    KeyboardInput& operator=(const KeyboardInput&) = delete;

    // True when the event was a key's.
    bool Handle(const SDL_Event& event);
    // Whether an arrow key is held (it steers only while no widget takes the focus).
    bool ArrowHeld() const;
    // Feeds the axes from the held keys: W A S D always, the arrows when `arrowsSteer`, nothing
    // while text is being edited.
    void UpdateAxes(bool editing, bool arrowsSteer);

private:
    void KeyDown(const SDL_KeyboardEvent& key);

    engine::UIInputSystem& _ui;
    std::set<SDL_Scancode> _held;
};

}  // namespace fidgo_app
