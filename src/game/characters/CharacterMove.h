/*
 * Defines the common interface for moving a character: subclasses supply Move, while speeds and
 * the rigidbody are kept here.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Rigidbody;
}

namespace fidgo {

// The movement component of a character (the player's, a bot's, or the push).
class CharacterMove : public engine::Component {
public:
    // Character subscribes to this pair in its Init to switch between the moving and idle
    // animations.
    engine::Event<> OnMove;
    engine::Event<> OnIdle;

    virtual void Move() = 0;
    // The rigidbody is borrowed and stays null until this runs.
    virtual void Init(engine::Rigidbody* rigidbody) { _rigidbody = rigidbody; }
    virtual void SetMoveSpeed(float f) { _moveSpeed = f; }
    virtual void SetRotateSpeed(float f) { _rotateSpeed = f; }
    virtual void StopMove() {}
    virtual void StartMove() {}

    float MoveSpeed() const { return _moveSpeed; }
    float RotateSpeed() const { return _rotateSpeed; }

protected:
    float _moveSpeed = 0;
    float _rotateSpeed = 0;
    engine::Rigidbody* _rigidbody = nullptr;
};

}  // namespace fidgo
