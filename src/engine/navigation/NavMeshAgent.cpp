/*
 * Keeps an agent's settings and path state, and hands whatever needs the mesh to the
 * NavigationSystem it is registered with. Enabling registers it through AddAgent, which sets
 * _system; disabling clears that pointer again, so the calls here test it first. Speed and size
 * setters only store a value, because the system reads them anew each fixed step, while the area
 * mask and the stop flag are applied at once.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

namespace {
// Lower bound for radius and height: SetRadius(0) stores 0.01.
constexpr float MIN_SIZE = 0.01f;
}  // namespace

void NavMeshAgent::SetSpeed(float speed) { _speed = std::max(speed, 0.0f); }

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) { _angularSpeed = std::max(degreesPerSecond, 0.0f); }

void NavMeshAgent::SetAcceleration(float acceleration) { _acceleration = std::max(acceleration, 0.0f); }

void NavMeshAgent::SetStoppingDistance(float distance) { _stoppingDistance = std::max(distance, 0.0f); }

void NavMeshAgent::SetAvoidancePriority(int priority) {
    _avoidancePriority = std::clamp(priority, MIN_PRIORITY, MAX_PRIORITY);
}

// An unchanged mask returns early, which spares a replan of the current path.
void NavMeshAgent::SetAreaMask(int areaMask) {
    if (_areaMask == areaMask) return;
    _areaMask = areaMask;
    if (_system) _system->ApplyAreaMask(*this);
}

void NavMeshAgent::SetRadius(float radius) { _radius = std::max(radius, MIN_SIZE); }

void NavMeshAgent::SetHeight(float height) { _height = std::max(height, MIN_SIZE); }

void NavMeshAgent::SetBaseOffset(float offset) { _baseOffset = offset; }

// Stopping halts the agent in the crowd; releasing it replans toward the kept destination unless
// it has already arrived.
void NavMeshAgent::SetStopped(bool stopped) {
    if (_stopped == stopped) return;
    _stopped = stopped;
    if (_system) _system->ApplyStopped(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (_system == nullptr) {
        _pathStatus = NavMeshPathStatus::PathInvalid;
        return false;
    }
    return _system->SetDestination(*this, target);
}

// The system also halts the agent in the crowd; clearing the fields alone would leave it walking
// there.
void NavMeshAgent::ResetPath() {
    if (_system) {
        _system->ResetPath(*this);
    } else {
        ClearPath();
    }
}

// Leaves _destination as it was. SetDestination compares targets only while _hasPath is set, so
// the same target is planned afresh afterwards.
void NavMeshAgent::ClearPath() {
    _hasPath = false;
    _arrived = false;
    _pathStatus = NavMeshPathStatus::PathComplete;
    _remainingDistance = 0.0f;
    _remainingMeasured = true;
}

float NavMeshAgent::GetRemainingDistance() const {
    if (!_hasPath) return 0.0f;
    return _system != nullptr ? _system->RemainingDistance(*this) : _remainingDistance;
}

glm::vec3 NavMeshAgent::GetDesiredVelocity() const {
    if (_system == nullptr || _stopped || _arrived || !_hasPath) return glm::vec3(0.0f);
    return _system->DesiredVelocity(*this);
}

glm::vec3 NavMeshAgent::GetVelocity() const { return _system ? _system->Velocity(*this) : glm::vec3(0.0f); }

// A registered agent can still have slot -1, when no mesh was found near its object.
bool NavMeshAgent::IsOnNavMesh() const { return _system != nullptr && _slot >= 0; }

bool NavMeshAgent::Warp(const glm::vec3& position) { return _system != nullptr && _system->Warp(*this, position); }

void NavMeshAgent::OnEnable() {
    NavigationSystem* system = NavigationSystem::Current();
    if (system == nullptr) {
        Log::Warningf("NavMeshAgent on '{}': no navigation system; the agent stays off the mesh",
                      GetGameObject()->GetName());
        return;
    }
    system->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (_system) _system->RemoveAgent(*this);
}

}  // namespace engine
