#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "game/characters/CharacterJump.h"

namespace fidgo {

// A bot's jump: one push up and forward at the take-off; the flight is left to physics.
class AIJump : public CharacterJump {
public:
    void Jumping() override {}
    void StartJump() override;
    // Stops the body.
    void StopJump() override;

    // The next take-off goes along `heading` (laid flat) instead of forward; a zero heading goes
    // straight up.
    void Aim(const glm::vec3& heading) { _aim = heading; }
    // Where a take-off along `heading` comes down again at the take-off height, from the
    // take-off point: the flight under gravity alone, as the bot has no extra gravity in a jump.
    glm::vec3 Reach(const glm::vec3& heading) const;

private:
    // Along normalise(up × forceJumpY + heading), of strength forceJump, in the jump's force mode.
    glm::vec3 Push(const glm::vec3& heading) const;

    std::optional<glm::vec3> _aim;
};

}  // namespace fidgo
