/*
 * Declares the component through which game code animates a character, holding a pointer to an
 * animator supplied by SetAnimator.
 */
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace fidgo {

// Drives a character's animation controller through its named parameters.
class CharacterAnim : public engine::Component {
public:
    // These strings must match the parameter names in the animation controller. Being const
    // members, they also keep the class from being copy-assigned.
    const char* const MOVE_PARAM = "move";
    const char* const JUMP_PARAM = "jump";
    const char* const JUMP_END_PARAM = "end_jump";
    const char* const DEATH_PARAM = "death";
    const char* const WIN_PARAM = "win";
    const char* const END_PARAM = "fail";

    engine::Animator* Animator() const { return _animator; }
    void SetAnimator(engine::Animator* animator) { _animator = animator; }

    virtual void SetMoveState();
    virtual void SetIdleState();
    virtual void SetJumpState();
    virtual void SetEndJumpState();
    virtual void SetLoseState();
    virtual void SetWinState();
    virtual void SetDeathState(bool b);
    void Pause();
    void Resume();

protected:
    // Null until SetAnimator is called; this class never deletes it.
    engine::Animator* _animator = nullptr;
};

class PlayerAnim : public CharacterAnim {};
class AIAnim : public CharacterAnim {};

}  // namespace fidgo
