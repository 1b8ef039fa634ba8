#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavigationSystem;

// Walks its object over the navigation mesh. While the agent is enabled and on the mesh, the
// NavigationSystem moves the object every fixed step: its position follows the agent's (plus
// baseOffset) and it turns about the vertical toward its velocity at angularSpeed. While the
// agent is disabled it is out of the crowd and something else (physics) moves the object;
// enabling it again puts it on the mesh where the object stands, if the mesh is within about
// the agent's height, or leaves it off the mesh (IsOnNavMesh false).
//
// Sizes are in the object's local units: radius scales with the larger horizontal scale of the
// object, height and baseOffset with its vertical scale. Paths are planned at once, so
// IsPathPending is always false and the path status is known when SetDestination returns.
class NavMeshAgent : public Component {
public:
    static constexpr int MIN_PRIORITY = 0;
    static constexpr int MAX_PRIORITY = 99;

    float GetSpeed() const { return _speed; }
    void SetSpeed(float speed);
    // Degrees per second.
    float GetAngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    float GetAcceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration);
    // The agent comes to rest within this distance of the end of its path (see HasArrived).
    float GetStoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance);
    // 0..99; lower is more important: an agent keeps its course when no agent near it is as
    // important, and gives way otherwise. Values outside the range are clamped.
    int GetAvoidancePriority() const { return _avoidancePriority; }
    void SetAvoidancePriority(int priority);
    // Areas the agent may walk (bit i = area i). Changing it replans the current path.
    int GetAreaMask() const { return _areaMask; }
    void SetAreaMask(int areaMask);
    float GetRadius() const { return _radius; }
    void SetRadius(float radius);
    float GetHeight() const { return _height; }
    void SetHeight(float height);
    // Height of the object's origin above the mesh.
    float GetBaseOffset() const { return _baseOffset; }
    void SetBaseOffset(float offset);

    // A stopped agent keeps its path but brakes and has no desired velocity; the flag survives
    // disabling.
    bool IsStopped() const { return _stopped; }
    void SetStopped(bool stopped);

    // Plans a path to `target` over the agent's areas. A target off the mesh or cut off leads to
    // the reachable point nearest to it (PathPartial). False, with PathInvalid and no path, when
    // no path exists or the agent is not on the mesh. Setting the same target again keeps the
    // current path.
    bool SetDestination(const glm::vec3& target);
    // The target last given to SetDestination.
    const glm::vec3& GetDestination() const { return _destination; }
    void ResetPath();
    bool HasPath() const { return _hasPath; }
    bool IsPathPending() const { return false; }
    // PathComplete while there is no path.
    NavMeshPathStatus GetPathStatus() const { return _pathStatus; }
    // Length of the rest of the path; 0 without one.
    float GetRemainingDistance() const;
    // Within the stopping distance (at least a few centimetres) of the end of its path: the
    // agent slows on the way in so that it comes to rest there, and walks back if pushed out.
    bool HasArrived() const { return _hasPath && _arrived; }

    // The velocity the path asks for (zero when stopped, arrived or without a path) and the one
    // the agent moves with.
    glm::vec3 GetDesiredVelocity() const;
    glm::vec3 GetVelocity() const;
    bool IsOnNavMesh() const;
    // Moves the agent and its object to the mesh point nearest to `position` (within about its
    // height), dropping its path and velocity. False, changing nothing, when there is none or
    // the agent is disabled.
    bool Warp(const glm::vec3& position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    void ClearPath();

    float _speed = 3.5f;
    float _angularSpeed = 120.0f;
    float _acceleration = 8.0f;
    float _stoppingDistance = 0.0f;
    int _avoidancePriority = 50;
    int _areaMask = NavMesh::ALL_AREAS;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _baseOffset = 0.0f;
    bool _stopped = false;

    // Kept by the NavigationSystem.
    NavigationSystem* _system = nullptr;
    int _slot = -1;  // crowd slot while on the mesh
    glm::vec3 _destination{0.0f};
    glm::vec3 _pathEnd{0.0f};
    bool _hasPath = false;
    bool _arrived = false;
    NavMeshPathStatus _pathStatus = NavMeshPathStatus::PathComplete;
    // Measured along the path, or (not `_remainingMeasured`) a lower bound until the system
    // measures it on demand.
    mutable float _remainingDistance = 0.0f;
    mutable bool _remainingMeasured = true;
    glm::vec3 _placedAt{0.0f};  // the object position the system wrote last
    float _stepBaseOffset = 0.0f;  // in world units, as the step found the object's scale
};

}  // namespace engine
