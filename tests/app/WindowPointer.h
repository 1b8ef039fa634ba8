#pragma once

#include <glm/vec2.hpp>

#include "app/GameHost.h"
#include "engine/core/Component.h"

namespace app_test {

// A player's mouse on the game's window: clicks are SDL events pushed into the window's queue
// at a node's place on the screen, and frames run (and present) while they are taken in.
class WindowPointer {
public:
    explicit WindowPointer(fidgo_app::GameHost& host) : _host(host) {}

    // Where a player would put the pointer to press the node: its centre, in window points.
    glm::ivec2 WindowPoint(const engine::Component& target) const;
    // Whether a tap at the node's centre would reach it: nothing over it, shown in full.
    static bool Reachable(const engine::Component& target);
    // Moves there, presses and releases, with a frame after the press and two after the release.
    void Click(const engine::Component& target);

private:
    void Frames(int count);
    fidgo_app::GameHost& _host;
};

}  // namespace app_test
