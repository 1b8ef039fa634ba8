/*
 * Passes take-off and landing to the jump component; activation alone launches nothing, so Jump
 * must be called too.
 */
#include "game/bots/JumpState.h"

#include "game/bots/AIJump.h"

namespace fidgo {

JumpState::JumpState() : EnemyState(EnemyStateType::Jump) {}

void JumpState::Init(AIJump* aiJump) { _aiJump = aiJump; }

void JumpState::Jump() {
    if (_aiJump != nullptr) _aiJump->StartJump();
}

void JumpState::OnFinish() {
    // Leaving the state for whatever reason zeroes the body's whole velocity, falling speed
    // included.
    if (_aiJump != nullptr) _aiJump->StopJump();
}

}  // namespace fidgo
