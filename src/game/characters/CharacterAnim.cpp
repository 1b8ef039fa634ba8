/*
 * Turns a character's actions into animator parameters: lasting conditions are bools, while the
 * jump and the loss fire triggers. Without an animator each call does nothing.
 */
#include "game/characters/CharacterAnim.h"

#include "engine/render/Animator.h"

namespace fidgo {

void CharacterAnim::SetMoveState() {
    if (_animator == nullptr) return;
    _animator->SetBool(MOVE_PARAM, true);
}

void CharacterAnim::SetIdleState() {
    if (_animator == nullptr) return;
    _animator->SetBool(MOVE_PARAM, false);
}

void CharacterAnim::SetJumpState() {
    if (_animator == nullptr) return;
    // SetEndJumpState leaves this bool true after a jump, so it is cleared before the trigger
    // starts the next one.
    _animator->SetBool(JUMP_END_PARAM, false);
    _animator->SetTrigger(JUMP_PARAM);
}

void CharacterAnim::SetEndJumpState() {
    if (_animator == nullptr) return;
    _animator->SetBool(JUMP_END_PARAM, true);
}

void CharacterAnim::SetLoseState() {
    if (_animator == nullptr) return;
    _animator->SetBool(MOVE_PARAM, false);
    // Clears a win set earlier, so that the two outcomes are not both signalled.
    _animator->SetBool(WIN_PARAM, false);
    _animator->SetTrigger(END_PARAM);
}

void CharacterAnim::SetWinState() {
    if (_animator == nullptr) return;
    _animator->SetBool(MOVE_PARAM, false);
    _animator->SetBool(WIN_PARAM, true);
}

void CharacterAnim::SetDeathState(bool b) {
    if (_animator == nullptr) return;
    _animator->SetBool(DEATH_PARAM, b);
}

void CharacterAnim::Pause() {
    if (_animator != nullptr) _animator->SetSpeed(0);
}

void CharacterAnim::Resume() {
    // Returns to normal speed, whatever the speed was before Pause.
    if (_animator != nullptr) _animator->SetSpeed(1);
}

}  // namespace fidgo
