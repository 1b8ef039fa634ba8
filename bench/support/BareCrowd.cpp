/*
 * Runs a Detour crowd of its own that mirrors the engine's navigation agents, so that the crowd
 * update can be timed without the engine around it. The agents are gathered once at construction;
 * Capture then queues a snapshot of them per step without touching the crowd. ReplayCaptured takes
 * the snapshots oldest first, brings the crowd into line with each (joining, leaving, moving,
 * replanning, avoidance) and times the update that follows. Snapshots match agents by index, so
 * the agent list must keep its order and size.
 */
#include "support/BareCrowd.h"

#include <algorithm>
#include <cmath>

#include <DetourCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/detour/NavCrowd.h"

namespace fidgo_bench {
namespace {

// The engine crowd's settings.
constexpr int MIN_CAPACITY = 64;
// Multiplied by the agent's radius: a radius of 0.5 looks for neighbours within 6 units.
constexpr float NEIGHBOUR_RANGE_RADII = 12.0f;
constexpr float PATH_OPTIMIZATION_RADII = 30.0f;
constexpr float IGNORING_RANGE = 0.01f;
// Obstacle avoidance is left out here because MakeParams adds it agent by agent.
constexpr unsigned char STEERING_FLAGS = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

float HorizontalDistance(const glm::vec3& a, const float* b) { return std::hypot(a.x - b[0], a.z - b[2]); }

}  // namespace

// Agents created after this point are not mirrored. The first snapshot is applied at once to fill
// the crowd, then dropped, so that the first replay starts with the steps captured after
// construction.
BareCrowd::BareCrowd(const engine::NavMeshData& mesh) : _mesh(mesh), _crowd(dtAllocCrowd()) {
    for (engine::NavMeshAgent* agent : engine::FindObjectsOfType<engine::NavMeshAgent>()) {
        Agent entry;
        entry.source = agent;
        _agents.push_back(entry);
    }
    // The crowd's size is fixed at init: 10 agents get 64 places, 100 get 100.
    const int capacity = std::max(MIN_CAPACITY, static_cast<int>(_agents.size()));
    _crowd->init(capacity, std::max(mesh.Agent().radius * 2.0f, 0.5f), mesh.Mesh());
    // Must follow init, which resets the avoidance settings to Detour's defaults.
    engine::NavCrowd::ConfigureAvoidance(*_crowd);
    // The agents join as they stand now.
    Capture();
    for (std::size_t i = 0; i < _agents.size(); ++i) Apply(_agents[i], _steps.back()[i]);
    _steps.clear();
}

BareCrowd::~BareCrowd() { dtFreeCrowd(_crowd); }

// An agent that is null, disabled or off the mesh yields the default State, which Apply reads as a
// reason to leave the crowd.
BareCrowd::State BareCrowd::StateOf(const engine::NavMeshAgent* agent) {
    State state;
    if (agent == nullptr || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh()) return state;
    // Sizes in world units, as the engine scales them.
    const glm::vec3 scale = glm::abs(agent->GetTransform()->GetLossyScale());
    state.onMesh = true;
    state.params.radius = std::max(agent->GetRadius() * std::max(scale.x, scale.z), 0.01f);
    state.params.height = std::max(agent->GetHeight() * scale.y, 0.01f);
    state.params.speed = agent->GetSpeed();
    state.params.acceleration = agent->GetAcceleration();
    state.params.priority = agent->GetAvoidancePriority();
    // The crowd works with the point on the ground: at height 1.0 with a base offset of 0.5 and a
    // scale of 2, the feet are at 0.0.
    state.feet = agent->GetTransform()->GetPosition() - glm::vec3(0.0f, agent->GetBaseOffset() * scale.y, 0.0f);
    state.areaMask = agent->GetAreaMask();
    const glm::vec3 desired = agent->GetDesiredVelocity();
    state.moving = desired.x != 0.0f || desired.y != 0.0f || desired.z != 0.0f;
    state.destination = agent->GetDestination();
    return state;
}

// Off-mesh agents get an entry too, which keeps the indices in step with _agents.
void BareCrowd::Capture() {
    std::vector<State>& states = _steps.emplace_back();
    states.reserve(_agents.size());
    for (const Agent& agent : _agents) states.push_back(StateOf(agent.source.Get()));
}

// Empties the queue as it goes, so a second call without a new Capture returns zero. Applying the
// state and settling priorities stay outside the clock; three captured steps give the sum of three
// updates.
BareCrowd::Clock::duration BareCrowd::ReplayCaptured() {
    Clock::duration spent{};
    for (; !_steps.empty(); _steps.pop_front()) {
        const std::vector<State>& states = _steps.front();
        for (std::size_t i = 0; i < _agents.size(); ++i) Apply(_agents[i], states[i]);
        ResolvePriorities();
        const Clock::time_point start = Clock::now();
        _crowd->update(engine::Time::FIXED_DELTA_TIME, nullptr);
        spent += Clock::now() - start;
    }
    return spent;
}

int BareCrowd::AgentCount() const {
    return static_cast<int>(std::count_if(_agents.begin(), _agents.end(), [](const Agent& a) { return a.slot >= 0; }));
}

// Order matters: the slot and position are settled first, then the target, since Place clears
// `moving` and so makes a moving agent plan again in the same step.
void BareCrowd::Apply(Agent& agent, const State& state) {
    if (!state.onMesh) {
        if (agent.slot >= 0) _crowd->removeAgent(agent.slot);
        agent.slot = -1;
        return;
    }
    const int filter = FilterFor(state.areaMask);
    if (agent.slot < 0 || filter != agent.filter) {
        agent.filter = filter;
        Place(agent, state);
    } else {
        if (!(state.params == agent.params)) {
            agent.params = state.params;
            const dtCrowdAgentParams params = MakeParams(agent);
            _crowd->updateAgentParameters(agent.slot, &params);
        }
        // Where physics or code put the object: a small push slides, a jump places anew.
        dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(agent.slot);
        const float horizontal = HorizontalDistance(state.feet, crowdAgent->npos);
        const float vertical = std::abs(state.feet.y - crowdAgent->npos[1]);
        // With a radius of 0.5 a shift above 1.0 counts as a jump; with 0.2 the floor of 0.5
        // applies.
        if (horizontal > std::max(state.params.radius * 2.0f, 0.5f) || vertical > state.params.height) {
            Place(agent, state);
        } else if (horizontal > engine::NavCrowd::SLIDE_TOLERANCE &&
                   crowdAgent->corridor.movePosition(&state.feet.x, _mesh.Query(), _crowd->getFilter(agent.filter))) {
            // The corridor may stop short of the wanted point at a mesh edge, so the agent takes
            // the corridor's position and the two stay in agreement.
            dtVcopy(crowdAgent->npos, crowdAgent->corridor.getPos());
        }
    }
    if (agent.slot < 0) return;
    if (state.moving && (!agent.moving || state.destination != agent.destination)) {
        Plan(agent, state);
    } else if (!state.moving && agent.moving) {
        _crowd->resetMoveTarget(agent.slot);
        agent.moving = false;
    }
}

// Expects agent.filter to be set already. If no polygon is found near the feet, the slot stays -1
// and the next Apply tries again.
void BareCrowd::Place(Agent& agent, const State& state) {
    if (agent.slot >= 0) _crowd->removeAgent(agent.slot);
    agent.slot = -1;
    agent.moving = false;
    agent.params = state.params;
    glm::vec3 nearest;
    const glm::vec3 extents(state.params.height);
    if (_mesh.FindNearest(state.feet, extents, *_crowd->getFilter(agent.filter), nearest) == 0) return;
    const dtCrowdAgentParams params = MakeParams(agent);
    agent.slot = _crowd->addAgent(&nearest.x, &params);
}

void BareCrowd::Plan(Agent& agent, const State& state) {
    // At once, as the engine plans, rather than through the crowd's path queue in its update.
    dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(agent.slot);
    const glm::vec3 start(crowdAgent->npos[0], crowdAgent->npos[1], crowdAgent->npos[2]);
    _mesh.PlanPath(crowdAgent->corridor.getFirstPoly(), start, state.destination, *_crowd->getFilter(agent.filter), _plan);
    agent.destination = state.destination;
    // With `moving` left false, an agent that still wants to move plans again at its next step.
    if (_plan.status == engine::NavMeshPathStatus::PathInvalid) {
        _crowd->resetMoveTarget(agent.slot);
        agent.moving = false;
        return;
    }
    // This call marks the target as requested, which would have the update search for a path
    // itself; the lines below install the finished corridor and mark the target valid, so they
    // must come after it.
    _crowd->requestMoveTarget(agent.slot, _plan.polys.back(), &_plan.end.x);
    crowdAgent->corridor.setCorridor(&_plan.end.x, _plan.polys.data(), static_cast<int>(_plan.polys.size()));
    crowdAgent->boundary.reset();
    crowdAgent->partial = false;
    crowdAgent->targetState = DT_CROWDAGENT_TARGET_VALID;
    crowdAgent->targetReplanTime = 0;
    agent.moving = true;
}

// Compares each agent with the others, a lower priority value being more important and equal
// values counting as well. It needs the positions and parameters that Apply has just set for the
// whole crowd.
void BareCrowd::ResolvePriorities() {
    // The engine's rule: an agent with no agent as important or more within its neighbour range
    // keeps its course and avoids no one.
    for (Agent& self : _agents) {
        if (self.slot < 0) continue;
        const dtCrowdAgent* me = _crowd->getAgent(self.slot);
        const float range = self.params.radius * NEIGHBOUR_RANGE_RADII;
        bool ignores = true;
        for (const Agent& other : _agents) {
            if (&other == &self || other.slot < 0 || other.params.priority > self.params.priority) continue;
            const dtCrowdAgent* near = _crowd->getAgent(other.slot);
            // Agents on different floors do not count: two of height 2 are skipped once they are 2
            // or more apart vertically.
            if (std::abs(near->npos[1] - me->npos[1]) >= (self.params.height + other.params.height) * 0.5f) continue;
            if (dtVdist2DSqr(near->npos, me->npos) <= range * range) {
                ignores = false;
                break;
            }
        }
        // The crowd is told only when the answer flips.
        if (ignores == self.ignoresOthers) continue;
        self.ignoresOthers = ignores;
        const dtCrowdAgentParams params = MakeParams(self);
        _crowd->updateAgentParameters(self.slot, &params);
    }
}

// Built from the agent's stored params, filter and ignoresOthers, so these must be up to date
// before the call. An ignoring agent loses the avoidance flag and has its neighbour range cut to
// almost nothing.
dtCrowdAgentParams BareCrowd::MakeParams(const Agent& agent) const {
    dtCrowdAgentParams params{};
    params.radius = agent.params.radius;
    params.height = agent.params.height;
    params.maxAcceleration = agent.params.acceleration;
    params.maxSpeed = agent.params.speed;
    params.collisionQueryRange = agent.ignoresOthers ? IGNORING_RANGE : agent.params.radius * NEIGHBOUR_RANGE_RADII;
    params.pathOptimizationRange = agent.params.radius * PATH_OPTIMIZATION_RADII;
    params.separationWeight = 0;
    params.updateFlags = STEERING_FLAGS | (agent.ignoresOthers ? 0 : DT_CROWD_OBSTACLE_AVOIDANCE);
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = static_cast<unsigned char>(agent.filter);
    return params;
}

// A mask's index in _filterMasks is also its filter number in the crowd, so entries must not be
// removed or reordered. A new mask sets up the next filter; a known one reuses its own.
int BareCrowd::FilterFor(int areaMask) {
    const auto found = std::find(_filterMasks.begin(), _filterMasks.end(), areaMask);
    if (found != _filterMasks.end()) return static_cast<int>(found - _filterMasks.begin());
    // Past the crowd's filters, the last one serves (the engine shares one then too).
    if (_filterMasks.size() == DT_CROWD_MAX_QUERY_FILTER_TYPE) return DT_CROWD_MAX_QUERY_FILTER_TYPE - 1;
    _filterMasks.push_back(areaMask);
    const int filter = static_cast<int>(_filterMasks.size()) - 1;
    _crowd->getEditableFilter(filter)->setIncludeFlags(_mesh.FlagsForMask(areaMask));
    return filter;
}

}  // namespace fidgo_bench
