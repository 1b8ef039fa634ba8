#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/characters/CharacterMove.h"

namespace fidgo {

// The slide of a shoved character: along the hit's direction, at a speed that falls linearly to
// zero over the push's duration, facing where the hit came from.
class Push : public CharacterMove {
public:
    class KickContainer {
    public:
        KickContainer() = default;
        KickContainer(float beginTime, float endTime, float duration)
            : _beginTime(beginTime), _endTime(endTime), _duration(duration) {}
        float BeginTime() const { return _beginTime; }
        float EndTime() const { return _endTime; }
        float Duration() const { return _duration; }

    private:
        float _beginTime = 0;
        float _endTime = 0;
        float _duration = 0;
    };

    void Init(engine::Rigidbody* rigidbody, float fallDuration);
    using CharacterMove::Init;
    void UpdateMoveDirection(const glm::vec3& newDirection, float fallDuration);
    void StartMove() override;
    void Move() override;
    // True once the push is over; otherwise one push step and false.
    bool CheckEndPush();
    void StopMove() override;
    void Rotate(const glm::quat& rotation);

    const KickContainer& Kick() const { return _kickContainer; }
    const glm::vec3& MoveDirection() const { return _moveDirection; }
    const glm::vec3& TargetVelocity() const { return _targetVelocity; }

private:
    KickContainer _kickContainer;
    float _fallDuration = 0;
    glm::vec3 _moveDirection{0.0f};
    glm::vec3 _targetVelocity{0.0f};
};

}  // namespace fidgo
