/*
 * Clicks on interface nodes of a running game by way of SDL's event queue, for tests that hold a
 * host of their own. A click converts the node's centre to window points, queues motion, press and
 * release there, and runs frames between them so the game takes each in. Reachable is a separate
 * question that Click does not ask, so a caller should wait for it first.
 */
#include "WindowPointer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/device/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"

namespace app_test {
namespace {

// A failed assertion ends this function alone; the click that called it goes on.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

}  // namespace

glm::ivec2 WindowPointer::WindowPoint(const engine::Component& target) const {
    const auto* rect = static_cast<const engine::RectTransform*>(target.GetTransform());
    const glm::vec2 pixels = rect->GetRootCanvas()->CanvasToScreen(rect->GetWorldRect().Center());
    const glm::vec2 points = glm::vec2(_host.Window()->Size());
    const glm::vec2 drawable = glm::vec2(_host.Window()->DrawableSize());
    // Canvas positions are in drawable pixels, mouse events in points: at double density pixel 200
    // is point 100.
    return glm::ivec2(pixels * points / drawable);
}

bool WindowPointer::Reachable(const engine::Component& target) {
    const auto* rect = static_cast<const engine::RectTransform*>(target.GetTransform());
    // Refuses a node that is partly transparent or not yet at full size, with a little slack for
    // rounding.
    if (engine::CanvasGroup::AlphaOf(*rect) < 1.0f || rect->ComputePlacement().scale.x < 0.999f) return false;
    const auto hit = engine::UIRaycaster::Raycast(rect->GetRootCanvas()->CanvasToScreen(rect->GetWorldRect().Center()));
    return hit && engine::UIRaycaster::FindHandler(*hit.graphic).component == &target;
}

void WindowPointer::Click(const engine::Component& target) {
    const glm::ivec2 at = WindowPoint(target);
    const Uint32 window = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = window;
    motion.motion.x = at.x;
    motion.motion.y = at.y;
    Push(motion);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = window;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = at.x;
    press.button.y = at.y;
    Push(press);
    // Without this frame the release would be queued right behind the press and both taken in
    // together.
    Frames(1);
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.state = SDL_RELEASED;
    Push(release);
    Frames(2);
}

void WindowPointer::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        _host.Frame();
        _host.Present();
    }
}

}  // namespace app_test
