#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/detour/NavCrowd.h"

namespace engine {

NavigationSystem* NavigationSystem::s_current = nullptr;

namespace {

constexpr int INITIAL_CAPACITY = 64;
// An agent closer than this to the end of its path has arrived, whatever its stopping distance.
constexpr float ARRIVAL_DISTANCE = 0.05f;
// On the way in an agent slows down as if braking at this share of its acceleration, so that
// the crowd, which brakes at the full acceleration, always keeps up.
constexpr float APPROACH_BRAKING = 0.8f;
// The slowest an agent is asked to walk while it is not there yet.
constexpr float CREEP_SPEED = 0.25f;
// Slower agents do not turn: their heading would follow the noise.
constexpr float TURN_MIN_SPEED = 0.05f;

struct Scaled {
    NavCrowd::AgentParams params;
    float baseOffset;
};

// The agent's sizes in world units: radius by the larger horizontal scale, height and offset by
// the vertical one.
Scaled ScaledParams(const NavMeshAgent& agent) {
    const glm::vec3 scale = glm::abs(agent.GetTransform()->GetLossyScale());
    Scaled scaled;
    scaled.params.radius = std::max(agent.GetRadius() * std::max(scale.x, scale.z), 0.01f);
    scaled.params.height = std::max(agent.GetHeight() * scale.y, 0.01f);
    scaled.params.speed = agent.GetSpeed();
    scaled.params.acceleration = agent.GetAcceleration();
    scaled.params.priority = agent.GetAvoidancePriority();
    scaled.baseOffset = agent.GetBaseOffset() * scale.y;
    return scaled;
}

// Where an agent looks for the mesh around its object's feet: about its height each way.
glm::vec3 PlacementExtents(const Scaled& scaled) { return glm::vec3(scaled.params.height); }

float ArrivalDistance(const NavMeshAgent& agent) { return std::max(agent.GetStoppingDistance(), ARRIVAL_DISTANCE); }

// The fastest an agent may walk this step and still come to rest halfway into its arrival
// distance: braking at APPROACH_BRAKING of its acceleration from where it will be after the
// step, never slower than a creep.
float ApproachSpeed(const NavMeshAgent& agent, float remaining, float currentSpeed, float dt) {
    const float braking = agent.GetAcceleration() * APPROACH_BRAKING;
    if (braking <= 0.0f) return agent.GetSpeed();
    const float room = remaining - ArrivalDistance(agent) * 0.5f - currentSpeed * dt;
    const float speed = std::sqrt(2.0f * braking * std::max(room, 0.0f));
    return std::min(agent.GetSpeed(), std::max(speed, CREEP_SPEED));
}

// Degrees about +y that turn `forward` toward `velocity`, at most `maxTurn` either way; 0 while
// the agent is too slow to have a heading or the forward lies along the vertical. Headings are
// measured from +z toward +x, as positive turns about y go.
float TurnToward(const glm::vec3& forward, const glm::vec3& velocity, float maxTurn) {
    if (maxTurn <= 0.0f || velocity.x * velocity.x + velocity.z * velocity.z < TURN_MIN_SPEED * TURN_MIN_SPEED ||
        forward.x * forward.x + forward.z * forward.z < 1e-6f) {
        return 0.0f;
    }
    // The signed angle from the heading to the velocity, in (-180, 180], from their cross and
    // dot products in the ground plane.
    const float cross = velocity.x * forward.z - velocity.z * forward.x;
    const float dot = velocity.x * forward.x + velocity.z * forward.z;
    return std::clamp(glm::degrees(std::atan2(cross, dot)), -maxTurn, maxTurn);
}

}  // namespace

NavigationSystem::NavigationSystem() : EngineSystem(SlotType::Navigation) {
    assert(s_current == nullptr && "one navigation system at a time");
    s_current = this;
}

NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* agent : _agents) {
        agent->_system = nullptr;
        agent->_slot = -1;
        agent->ClearPath();
    }
    _crowd.reset();
    s_current = nullptr;
}

const NavMeshData* NavigationSystem::GetNavMesh() const { return _crowd ? &_crowd->Mesh() : nullptr; }

// ---------------------------------------------------------------------------------------------
// Meshes.

void NavigationSystem::OfferSurface(NavMeshSurface& surface) {
    assert(surface.HasNavMesh());
    std::erase(_surfaces, &surface);
    _surfaces.push_back(&surface);
    UseMesh(surface._data);
}

void NavigationSystem::WithdrawSurface(NavMeshSurface& surface) {
    std::erase(_surfaces, &surface);
    UseMesh(_surfaces.empty() ? nullptr : _surfaces.back()->_data);
}

void NavigationSystem::UseMesh(const std::shared_ptr<const NavMeshData>& mesh) {
    if (_crowd ? _crowd->SharedMesh() == mesh : mesh == nullptr) return;
    if (mesh) {
        RebuildCrowd(mesh, _crowd ? _crowd->Capacity() : INITIAL_CAPACITY);
        return;
    }
    for (NavMeshAgent* agent : _agents) LeaveMesh(*agent);
    _crowd.reset();
}

void NavigationSystem::RebuildCrowd(const std::shared_ptr<const NavMeshData>& mesh, int capacity,
                                    const NavMeshAgent* skip) {
    for (NavMeshAgent* agent : _agents) agent->_slot = -1;
    _crowd = std::make_unique<NavCrowd>(mesh, std::max(capacity, static_cast<int>(_agents.size())));
    for (NavMeshAgent* agent : _agents) {
        if (agent == skip) continue;
        const bool hadPath = agent->_hasPath;
        agent->_hasPath = false;
        if (!PlaceAgent(*agent)) {
            agent->ClearPath();
        } else if (hadPath) {
            Replan(*agent);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Agents.

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
    assert(std::find(_agents.begin(), _agents.end(), &agent) == _agents.end());
    _agents.push_back(&agent);
    agent._system = this;
    agent.ClearPath();
    if (_crowd) PlaceAgent(agent);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
    LeaveMesh(agent);
    std::erase(_agents, &agent);
    agent._system = nullptr;
}

void NavigationSystem::MakeRoomFor(const NavMeshAgent& agent) {
    if (_crowd->Count() < _crowd->Capacity()) return;
    RebuildCrowd(_crowd->SharedMesh(), _crowd->Capacity() * 2, &agent);
}

bool NavigationSystem::PlaceAgent(NavMeshAgent& agent) { return PlaceAgentAt(agent, agent.GetTransform()->GetPosition()); }

bool NavigationSystem::PlaceAgentAt(NavMeshAgent& agent, const glm::vec3& position) {
    assert(_crowd && agent._slot < 0);
    MakeRoomFor(agent);
    const Scaled scaled = ScaledParams(agent);
    const glm::vec3 feet = position - glm::vec3(0.0f, scaled.baseOffset, 0.0f);
    agent._slot = _crowd->Add(feet, PlacementExtents(scaled), scaled.params, agent.GetAreaMask());
    if (agent._slot < 0) return false;
    MoveObject(agent, 0.0f, scaled.baseOffset);
    return true;
}

void NavigationSystem::LeaveMesh(NavMeshAgent& agent) {
    if (agent._slot >= 0) _crowd->Remove(agent._slot);
    agent._slot = -1;
    agent.ClearPath();
}

bool NavigationSystem::SetDestination(NavMeshAgent& agent, const glm::vec3& target) {
    if (agent._slot < 0) {
        agent.ClearPath();
        agent._pathStatus = NavMeshPathStatus::PathInvalid;
        return false;
    }
    if (agent._hasPath && target == agent._destination) return true;
    agent._destination = target;
    return Replan(agent);
}

bool NavigationSystem::Replan(NavMeshAgent& agent) {
    assert(agent._slot >= 0);
    // Only a path ending about within the arrival distance needs measuring now to tell the
    // arrival; a longer one is measured when its length matters (see RemainingDistance).
    const float measureWithin = ArrivalDistance(agent) * 1.01f + 0.01f;
    const NavCrowd::Plan plan = _crowd->PlanTo(agent._slot, agent._destination, !agent._stopped, measureWithin);
    agent._pathStatus = plan.status;
    agent._arrived = false;
    if (plan.status == NavMeshPathStatus::PathInvalid) {
        agent._hasPath = false;
        agent._remainingDistance = 0.0f;
        agent._remainingMeasured = true;
        return false;
    }
    agent._hasPath = true;
    agent._pathEnd = plan.end;
    agent._remainingDistance = plan.length;
    agent._remainingMeasured = plan.lengthExact;
    if (plan.length <= ArrivalDistance(agent)) {
        agent._arrived = true;
        _crowd->Halt(agent._slot);
    }
    return true;
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
    if (!agent._remainingMeasured && agent._slot >= 0) {
        agent._remainingDistance = _crowd->PathLength(agent._slot);
        agent._remainingMeasured = true;
    }
    return agent._remainingDistance;
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
    if (agent._slot >= 0) _crowd->Halt(agent._slot);
    agent.ClearPath();
}

void NavigationSystem::ApplyStopped(NavMeshAgent& agent) {
    if (agent._slot < 0) return;
    if (agent._stopped) {
        _crowd->Halt(agent._slot);
    } else if (agent._hasPath && !agent._arrived) {
        Replan(agent);
    }
}

void NavigationSystem::ApplyAreaMask(NavMeshAgent& agent) {
    if (agent._slot < 0) return;
    _crowd->SetAreaMask(agent._slot, agent.GetAreaMask());
    if (agent._hasPath) Replan(agent);
}

bool NavigationSystem::Warp(NavMeshAgent& agent, const glm::vec3& position) {
    if (!_crowd) return false;
    if (agent._slot < 0) {
        if (!PlaceAgentAt(agent, position)) return false;
    } else {
        const Scaled scaled = ScaledParams(agent);
        const glm::vec3 feet = position - glm::vec3(0.0f, scaled.baseOffset, 0.0f);
        if (!_crowd->Place(agent._slot, feet, PlacementExtents(scaled))) return false;
        MoveObject(agent, 0.0f, scaled.baseOffset);
    }
    agent.ClearPath();
    return true;
}

glm::vec3 NavigationSystem::Velocity(const NavMeshAgent& agent) const {
    return agent._slot >= 0 ? _crowd->Velocity(agent._slot) : glm::vec3(0.0f);
}

glm::vec3 NavigationSystem::DesiredVelocity(const NavMeshAgent& agent) const {
    return agent._slot >= 0 ? _crowd->DesiredVelocity(agent._slot) : glm::vec3(0.0f);
}

// ---------------------------------------------------------------------------------------------
// The fixed step.

void NavigationSystem::FixedStep(float dt) {
    if (!_crowd) return;
    for (NavMeshAgent* agent : _agents) ReadBack(*agent, dt);
    _crowd->Update(dt);
    for (NavMeshAgent* agent : _agents) {
        if (agent->_slot < 0) continue;
        if (!_crowd->IsOnMesh(agent->_slot)) {
            // The crowd found no mesh under the agent any more (its areas changed under it).
            LeaveMesh(*agent);
            continue;
        }
        CheckArrival(*agent);
        MoveObject(*agent, dt, agent->_stepBaseOffset);
    }
}

void NavigationSystem::ReadBack(NavMeshAgent& agent, float dt) {
    if (agent._slot < 0) return;
    Scaled scaled = ScaledParams(agent);
    agent._stepBaseOffset = scaled.baseOffset;
    if (agent._hasPath && !agent._arrived) {
        const float speed = glm::length(_crowd->Velocity(agent._slot));
        // The approach speed grows with the distance left: when a lower bound of it already
        // allows the full speed, so does the path's length.
        scaled.params.speed = ApproachSpeed(agent, agent._remainingDistance, speed, dt);
        if (!agent._remainingMeasured && scaled.params.speed < agent.GetSpeed()) {
            scaled.params.speed = ApproachSpeed(agent, RemainingDistance(agent), speed, dt);
        }
    }
    _crowd->SetParams(agent._slot, scaled.params);
    const glm::vec3 actual = agent.GetTransform()->GetPosition();
    if (actual == agent._placedAt) return;

    // Moved since the last step by physics or by code.
    const glm::vec3 feet = actual - glm::vec3(0.0f, scaled.baseOffset, 0.0f);
    const glm::vec3 current = _crowd->Position(agent._slot);
    const float horizontal = glm::distance(glm::vec2(feet.x, feet.z), glm::vec2(current.x, current.z));
    const float vertical = std::abs(feet.y - current.y);
    const float jump = std::max(scaled.params.radius * 2.0f, 0.5f);
    if (horizontal > jump || vertical > scaled.params.height) {
        if (!_crowd->Place(agent._slot, feet, PlacementExtents(scaled))) {
            LeaveMesh(agent);
            return;
        }
        if (agent._hasPath) Replan(agent);
    } else if (horizontal > NavCrowd::SLIDE_TOLERANCE) {
        _crowd->Slide(agent._slot, feet);
    }
}

void NavigationSystem::CheckArrival(NavMeshAgent& agent) {
    if (!agent._hasPath) return;
    agent._remainingDistance = _crowd->RemainingDistance(agent._slot, agent._pathEnd);
    agent._remainingMeasured = true;
    // The approach speed has the agent within its arrival distance slow enough that, braking
    // from there, it comes to rest inside it. One pushed out again walks back.
    const float arrival = ArrivalDistance(agent);
    if (agent._stopped) return;
    if (!agent._arrived && agent._remainingDistance <= arrival) {
        agent._arrived = true;
        _crowd->Halt(agent._slot);
    } else if (agent._arrived && agent._remainingDistance > arrival) {
        Replan(agent);
    }
}

void NavigationSystem::MoveObject(NavMeshAgent& agent, float dt, float baseOffset) {
    Transform& transform = *agent.GetTransform();
    const glm::vec3 velocity = _crowd->Velocity(agent._slot);
    const bool carried = _objectMoved && _objectMoved(agent, velocity);
    glm::vec3 position = _crowd->Position(agent._slot) + glm::vec3(0.0f, baseOffset, 0.0f);
    if (carried) position -= glm::vec3(velocity.x, 0.0f, velocity.z) * dt;
    agent._placedAt = position;
    // The rotation is read once and written with the position: one change for the object's
    // subtree per step instead of two.
    const glm::quat rotation = transform.GetRotation();
    const float turn = TurnToward(rotation * kForward, velocity, agent.GetAngularSpeed() * dt);
    if (turn == 0.0f) {
        transform.SetPosition(position);
    } else {
        transform.SetPositionAndRotation(position, glm::angleAxis(glm::radians(turn), kUp) * rotation);
    }
}

}  // namespace engine
