#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fidgo {

// Keeps the win close-up on the winner: while the player stands in its win, a bot whose body
// stands between the camera and the player is hidden (body and name), and shows again once it
// is out of the way. It shows only the bots it hid: a skin hidden for another reason (a bot before
// play starts) stays as it is.
class Character;

class WinClearView : public engine::Component {
public:
    // How far from the line of sight a body hides: its own radius and this much more.
    static constexpr float CLEARANCE = 0.45f;

    // Whether a body of `radius` at `body` stands in the way from `eye` to `target`: near the
    // line between them, in front of the target and not behind the eye.
    static bool InTheWay(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& body, float radius);

protected:
    void LateUpdate() override;

private:
    static void Show(Character& bot, bool show);

    std::vector<engine::Ref<Character>> _hidden;
};

}  // namespace fidgo
