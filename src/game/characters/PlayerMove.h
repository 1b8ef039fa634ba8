#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/characters/CharacterMove.h"

namespace fidgo {

// The player's movement: every physics step it steers the body toward full speed along the
// wanted direction, changing each horizontal velocity component by at most MaxVelocityChange,
// and turns the body to face that direction at once.
class PlayerMove : public CharacterMove {
public:
    void Move() override;
    void StopMove() override;
    void StartMove() override;
    virtual void SetMaxVelocity(float f) { _maxVelocityChange = f; }
    void Rotate(const glm::quat& rotation);
    // Zero stands still; only the horizontal direction counts, not the length.
    void UpdateMoveDirection(const glm::vec3& newDirection) { _moveDirection = newDirection; }

    float MaxVelocityChange() const { return _maxVelocityChange; }
    const glm::vec3& MoveDirection() const { return _moveDirection; }
    const glm::vec3& TargetVelocity() const { return _targetVelocity; }

private:
    float _maxVelocityChange = 0;
    glm::vec3 _targetVelocity{0.0f};
    glm::vec3 _moveDirection{0.0f};
};

}  // namespace fidgo
