#pragma once

#include <map>
#include <utility>

#include <SDL_events.h>
#include <glm/vec2.hpp>

namespace engine {
class UIInputSystem;
class Window;
}  // namespace engine

namespace fidgo_app {

// The mouse and the fingers as UI pointers, in window pixels. The mouse's left button is the
// pointer UIInputSystem::MOUSE_POINTER_ID; each finger that touches gets the lowest free id from
// 0 and keeps it until it lifts, whatever touch device it is on, so several fingers work at once
// (one on the joystick while another taps a button). The mouse events SDL makes up from touches,
// and the touches it makes up from the mouse, are dropped: every real press arrives once.
class PointerInput {
public:
    PointerInput(engine::Window& window, engine::UIInputSystem& ui);

    // True when the event was a pointer's (taken or dropped).
    bool Handle(const SDL_Event& event);

private:
    glm::vec2 MousePixels(int x, int y) const;
    glm::vec2 FingerPixels(const SDL_TouchFingerEvent& finger) const;
    void Finger(const SDL_TouchFingerEvent& finger);

    engine::Window& _window;
    engine::UIInputSystem& _ui;
    // Pointer ids of the fingers down, by touch device and finger.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> _fingers;
};

}  // namespace fidgo_app
