#pragma once

#include "game/characters/CharacterJump.h"

namespace fidgo {

// The player's jump: one push forward and up at take-off; the landing is the ground checker's.
class PlayerJump : public CharacterJump {
public:
    void Jumping() override {}
    void StopJump() override;
    // Adds normalise(up x forceJumpY + forward) x forceJump once, as an acceleration.
    void StartJump() override;
};

}  // namespace fidgo
