/*
 * Turns SDL mouse and touch events into UIInputSystem pointer calls. Handle sorts events by type,
 * swallows the duplicates SDL synthesises between mouse and touch, and passes real touches to
 * Finger. The _fingers map ties a touch device and finger to a small id from the down event until
 * the up event. Both sources are converted to drawable pixels before they reach the UI, each with
 * its own scaling.
 */
#include "app/PointerInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/device/Window.h"
#include "engine/ui/UIInputSystem.h"

namespace fidgo_app {

PointerInput::PointerInput(engine::Window& window, engine::UIInputSystem& ui) : _window(window), _ui(ui) {}

bool PointerInput::Handle(const SDL_Event& event) {
    constexpr int MOUSE = engine::UIInputSystem::MOUSE_POINTER_ID;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other buttons and touch-made clicks still return true, so the caller offers them to
            // no other handler.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                _ui.PointerDown(MOUSE, MousePixels(event.button.x, event.button.y));
            } else {
                _ui.PointerUp(MOUSE, MousePixels(event.button.x, event.button.y));
            }
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) _ui.PointerMove(MOUSE, MousePixels(event.motion.x, event.motion.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) Finger(event.tfinger);
            return true;
        default: return false;
    }
}

void PointerInput::Finger(const SDL_TouchFingerEvent& finger) {
    const auto key = std::make_pair(finger.touchId, finger.fingerId);
    auto it = _fingers.find(key);
    if (finger.type == SDL_FINGERDOWN) {
        // A finger that is down again without having lifted keeps its id: UIInputSystem releases
        // its old press first.
        if (it == _fingers.end()) {
            int id = 0;
            // Takes the lowest id no held finger uses: with 0 and 2 taken, the new finger gets 1.
            while (std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& entry) { return entry.second == id; })) {
                ++id;
            }
            it = _fingers.emplace(key, id).first;
        }
        _ui.PointerDown(it->second, FingerPixels(finger));
        return;
    }
    // A motion or lift with no recorded down has no pointer id to report, so it is ignored.
    if (it == _fingers.end()) return;
    if (finger.type == SDL_FINGERMOTION) {
        _ui.PointerMove(it->second, FingerPixels(finger));
        return;
    }
    _ui.PointerUp(it->second, FingerPixels(finger));
    // Erased only after PointerUp, which still reads the id through the iterator; from here the id
    // is free for the next finger.
    _fingers.erase(it);
}

// Touch coordinates arrive normalised to the window; the UI wants pixels.
glm::vec2 PointerInput::FingerPixels(const SDL_TouchFingerEvent& finger) const {
    const glm::ivec2 size = _window.DrawableSize();
    return {finger.x * static_cast<float>(size.x), finger.y * static_cast<float>(size.y)};
}

// Mouse coordinates arrive in window points, fewer than pixels on a high-density screen.
glm::vec2 PointerInput::MousePixels(int x, int y) const {
    const glm::ivec2 points = _window.Size();
    const glm::ivec2 pixels = _window.DrawableSize();
    // With 800 points across 1600 pixels the factor is 2, so x = 100 becomes 200. A zero window
    // size gives a factor of 1 instead of a division by zero.
    const float sx = points.x > 0 ? static_cast<float>(pixels.x) / static_cast<float>(points.x) : 1.0f;
    const float sy = points.y > 0 ? static_cast<float>(pixels.y) / static_cast<float>(points.y) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

}  // namespace fidgo_app
