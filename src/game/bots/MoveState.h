#pragma once

#include <glm/vec3.hpp>

#include "game/bots/WalkingState.h"

namespace engine {
class Transform;
}

namespace fidgo {

class CharacterMove;

// Wandering: the agent walks to random points of the navigation mesh around the centre, a new
// one whenever it gets there or cannot.
class MoveState : public WalkingState {
public:
    static constexpr int RANDOM_POINT_ATTEMPTS = 30;
    // A wandering destination lies on the mesh where it was drawn (this near, in the ground
    // plane) and this far from the mesh's edge.
    static constexpr float ON_MESH_TOLERANCE = 0.1f;
    static constexpr float RIM_CLEARANCE = 0.75f;

    MoveState();

    // `priority` becomes the agent's avoidance priority.
    void Init(CharacterMove* characterMove, engine::Transform* centerPointTransform, int priority);
    void GetNewTarget();
    // A point of the mesh, within _maxDistance of a random point at _minDistance.._maxDistance
    // (scaled by a point inside the unit sphere) from `center`, on the agent's current areas,
    // under the drawn point and clear of the rim; `center` itself when RANDOM_POINT_ATTEMPTS
    // draws find none.
    glm::vec3 GetRandomPoint(const glm::vec3& center) const;

    void OnCreate() override;
    // A first random target, then the walk starts.
    void OnStart() override;
    // The character stops walking too.
    void Pause() override;

    const glm::vec3& Target() const { return _target; }

    // The bot's data.
    float _minDistance = 0;
    float _maxDistance = 0;

protected:
    std::optional<glm::vec3> Destination() const override { return _target; }
    bool HasDestination() const override { return true; }
    void OnArrive() override { GetNewTarget(); }

private:
    engine::Transform* _centerPointTransform = nullptr;
    glm::vec3 _target{0.0f};
};

}  // namespace fidgo
