#pragma once

#include "game/characters/CharacterJump.h"

namespace fidgo {

// A bot's jump: one push up and forward at the take-off; the flight is left to physics.
class AIJump : public CharacterJump {
public:
    void Jumping() override {}
    void StartJump() override { AddForceJump(); }
    // Stops the body.
    void StopJump() override;

private:
    // Along normalise(up × forceJumpY + forward), of strength forceJump, in the jump's force mode.
    void AddForceJump();
};

}  // namespace fidgo
