#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "game/bots/EnemyState.h"

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace fidgo {

class CharacterMove;

// Wandering: the agent walks to random points of the navigation mesh around the centre, a new
// one whenever it gets there or cannot.
class MoveState : public EnemyState {
public:
    static constexpr int RANDOM_POINT_ATTEMPTS = 30;

    // The bot is stuck: its agent has asked for no speed for longer than _timeReset.
    engine::Event<> OnNeedJumpAction;

    MoveState();

    // `priority` becomes the agent's avoidance priority.
    void Init(CharacterMove* characterMove, engine::Transform* centerPointTransform, int priority);
    void GetNewTarget();
    // A point of the mesh, within _maxDistance of a random point at _minDistance.._maxDistance
    // (scaled by a point inside the unit sphere) from `center`, on the agent's current areas;
    // `center` itself when RANDOM_POINT_ATTEMPTS draws find none.
    glm::vec3 GetRandomPoint(const glm::vec3& center) const;

    void OnCreate() override;
    void OnStart() override;
    void OnFinish() override;
    void Pause() override;
    void Resume() override;

    const glm::vec3& Target() const { return _target; }
    bool IsActivate() const { return _isActivate; }
    bool IsPause() const { return _isPause; }

    // The bot's data.
    float _minDistance = 0;
    float _maxDistance = 0;
    float _timeReset = DEFAULT_TIME_RESET;

protected:
    void Update() override;

private:
    engine::Transform* _centerPointTransform = nullptr;
    CharacterMove* _characterMove = nullptr;
    engine::NavMeshAgent* _agent = nullptr;
    glm::vec3 _target{0.0f};
    bool _isActivate = false;
    bool _isPause = false;
    float _timerReset = 0;
};

}  // namespace fidgo
