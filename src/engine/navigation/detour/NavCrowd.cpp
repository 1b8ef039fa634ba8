/*
 * Drives Detour's crowd through numbered slots and adds immediate planning and priorities to it. A
 * Slot record here goes with the dtCrowdAgent of the same index; changes are written to the record
 * first and reach Detour through MakeParams. Add and Place find a mesh point and hand it to Reset,
 * while PlanTo writes a corridor straight into the agent. Update settles who ignores whom, then
 * lets Detour move the agents. Const methods overwrite the scratch members too, so one crowd must
 * not be used from two threads at once.
 */
#include "engine/navigation/detour/NavCrowd.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Neighbours (for avoidance and priorities) and path shortcuts are looked for within these many
// radii of an agent.
constexpr float NEIGHBOUR_RANGE_RADII = 12.0f;
constexpr float PATH_OPTIMIZATION_RADII = 30.0f;
// The range of an agent that keeps its course: it finds no neighbours, so none pushes it.
constexpr float IGNORING_RANGE = 0.01f;
constexpr unsigned char STEERING_FLAGS = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

float NeighbourRange(const NavCrowd::AgentParams& params) { return params.radius * NEIGHBOUR_RANGE_RADII; }

}  // namespace

NavCrowd::NavCrowd(std::shared_ptr<const NavMeshData> mesh, int capacity)
    : _mesh(std::move(mesh)), _crowd(dtAllocCrowd()), _slots(static_cast<std::size_t>(capacity)) {
    assert(_mesh != nullptr && capacity > 0);
    // Twice the mesh's agent radius, but at least 0.5: a radius of 0.4 gives 0.8, one of 0.2 gives
    // 0.5. Detour sizes its neighbour grid and its own placement search by this figure.
    const float maxAgentRadius = std::max(_mesh->Agent().radius * 2.0f, 0.5f);
    const bool ready = _crowd->init(capacity, maxAgentRadius, _mesh->Mesh());
    assert(ready && "crowd init only fails when out of memory");
    (void)ready;
    _agents.reserve(_slots.size());
    for (int i = 0; i < capacity; ++i) _agents.push_back(_crowd->getAgent(i));
    ConfigureAvoidance(*_crowd);
}

void NavCrowd::ConfigureAvoidance(dtCrowd& crowd) {
    // Starts from a copy of set 0, so the weights not assigned here keep their values; MakeParams
    // points the agents at this set.
    dtObstacleAvoidanceParams avoidance = *crowd.getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    crowd.setObstacleAvoidanceParams(0, &avoidance);
}

// The body runs before the members are destroyed, so the crowd is freed while `_mesh` still keeps
// the mesh it refers to.
NavCrowd::~NavCrowd() { dtFreeCrowd(_crowd); }

int NavCrowd::AcquireFilter(int areaMask) {
    bool shared = false;
    const int filter = _filters.Acquire(areaMask, shared);
    // A further user raises the slot's count to 2 or more, so the flags that others already walk
    // with are left alone, even when the mask is a substitute.
    if (_filters.IsFresh(filter)) _crowd->getEditableFilter(filter)->setIncludeFlags(_mesh->FlagsForMask(areaMask));
    if (shared) {
        Log::Warningf("Navigation: more than {} area masks in use; an agent with mask {:#x} walks with mask {:#x}",
                      CrowdFilterSlots::SLOT_COUNT, static_cast<unsigned>(areaMask),
                      static_cast<unsigned>(_filters.MaskOf(filter)));
    }
    return filter;
}

int NavCrowd::Add(const glm::vec3& feet, const glm::vec3& searchExtents, const AgentParams& params, int areaMask) {
    if (_count == Capacity()) return -1;
    const Slot entry{true, params, AcquireFilter(areaMask), false};
    glm::vec3 nearest;
    // The filter is acquired before this search because the search must skip polygons that the
    // agent's areas exclude.
    const dtPolyRef ref = _mesh->FindNearest(feet, searchExtents, *_crowd->getFilter(entry.filter), nearest);
    if (ref == 0) {
        // Without this release a failed Add would leave the count raised for good, and the slot
        // could not take another mask.
        _filters.Release(entry.filter);
        return -1;
    }
    const dtCrowdAgentParams crowdParams = MakeParams(entry);
    const int slot = _crowd->addAgent(&nearest.x, &crowdParams);
    assert(slot >= 0 && slot < Capacity() && !_slots[slot].used);
    _slots[slot] = entry;
    ++_count;
    // Detour's addAgent looks for a polygon with its own extents, so the agent is then put on the
    // one found above.
    Reset(slot, ref, nearest);
    return slot;
}

void NavCrowd::Remove(int slot) {
    assert(_slots[slot].used);
    _crowd->removeAgent(slot);
    _filters.Release(_slots[slot].filter);
    _slots[slot] = Slot{};
    --_count;
}

void NavCrowd::Reset(int slot, dtPolyRef ref, const glm::vec3& position) {
    // As a newly added agent: on `ref` at `position`, still, with no target.
    dtCrowdAgent* agent = _crowd->getEditableAgent(slot);
    agent->corridor.reset(ref, &position.x);
    agent->boundary.reset();
    agent->partial = false;
    agent->topologyOptTime = 0;
    agent->targetReplanTime = 0;
    agent->nneis = 0;
    // With no corners, RemainingDistance falls back to the straight line until an update finds new
    // ones.
    agent->ncorners = 0;
    dtVset(agent->dvel, 0, 0, 0);
    dtVset(agent->nvel, 0, 0, 0);
    dtVset(agent->vel, 0, 0, 0);
    dtVcopy(agent->npos, &position.x);
    agent->desiredSpeed = 0;
    agent->state = DT_CROWDAGENT_STATE_WALKING;
    _crowd->resetMoveTarget(slot);
}

bool NavCrowd::Place(int slot, const glm::vec3& feet, const glm::vec3& searchExtents) {
    glm::vec3 nearest;
    const dtPolyRef ref = _mesh->FindNearest(feet, searchExtents, *_crowd->getFilter(_slots[slot].filter), nearest);
    if (ref == 0) return false;
    Reset(slot, ref, nearest);
    return true;
}

void NavCrowd::Slide(int slot, const glm::vec3& feet) {
    dtCrowdAgent* agent = _crowd->getEditableAgent(slot);
    if (agent->state != DT_CROWDAGENT_STATE_WALKING) return;
    // The corridor moves along the surface and stops at its borders, so the agent takes the
    // corridor's position, which can differ from `feet`.
    if (agent->corridor.movePosition(&feet.x, _mesh->Query(), _crowd->getFilter(_slots[slot].filter))) {
        dtVcopy(agent->npos, agent->corridor.getPos());
    }
}

void NavCrowd::SetParams(int slot, const AgentParams& params) {
    if (_slots[slot].params == params) return;
    _slots[slot].params = params;
    ApplyParams(slot);
}

void NavCrowd::SetAreaMask(int slot, int areaMask) {
    Slot& entry = _slots[slot];
    // Compares with the slot's mask, not the one once asked for: an agent on a substitute mask
    // gets past this check on a repeated call and may then find a slot of its own.
    if (_filters.MaskOf(entry.filter) == areaMask) return;
    // Releasing first lets a sole user's slot be given out again, which matters when all 16 are
    // taken.
    _filters.Release(entry.filter);
    entry.filter = AcquireFilter(areaMask);
    ApplyParams(slot);
}

dtCrowdAgentParams NavCrowd::MakeParams(const Slot& entry) {
    dtCrowdAgentParams params{};
    params.radius = entry.params.radius;
    params.height = entry.params.height;
    params.maxAcceleration = entry.params.acceleration;
    params.maxSpeed = entry.params.speed;
    // A radius of 0.5 looks for neighbours within 6 units and for path shortcuts within 15. An
    // agent that ignores others gets the tiny range and also loses the avoidance flag below.
    params.collisionQueryRange = entry.ignoresOthers ? IGNORING_RANGE : NeighbourRange(entry.params);
    params.pathOptimizationRange = entry.params.radius * PATH_OPTIMIZATION_RADII;
    params.separationWeight = 0;
    params.updateFlags = STEERING_FLAGS | (entry.ignoresOthers ? 0 : DT_CROWD_OBSTACLE_AVOIDANCE);
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = static_cast<unsigned char>(entry.filter);
    return params;
}

void NavCrowd::ApplyParams(int slot) {
    const dtCrowdAgentParams params = MakeParams(_slots[slot]);
    _crowd->updateAgentParameters(slot, &params);
}

NavCrowd::Plan NavCrowd::PlanTo(int slot, const glm::vec3& destination, bool move, float measureWithin) {
    Plan result;
    dtCrowdAgent* agent = _crowd->getEditableAgent(slot);
    const glm::vec3 start = ToVec(agent->npos);
    result.end = start;
    if (agent->state == DT_CROWDAGENT_STATE_WALKING) {
        _mesh->PlanPath(agent->corridor.getFirstPoly(), start, destination, *_crowd->getFilter(_slots[slot].filter),
                        _plan);
    } else {
        _plan.status = NavMeshPathStatus::PathInvalid;
    }
    result.status = _plan.status;
    // A stopped agent drops its target but still gets the end and the measured length of a valid
    // plan. An invalid plan returns at once with the agent's own position as end and length 0.
    if (_plan.status == NavMeshPathStatus::PathInvalid || !move) {
        _crowd->resetMoveTarget(slot);
        if (_plan.status == NavMeshPathStatus::PathInvalid) return result;
    } else {
        // What the crowd's own request would end with, without waiting for its path queue.
        _crowd->requestMoveTarget(slot, _plan.polys.back(), &_plan.end.x);
        agent->corridor.setCorridor(&_plan.end.x, _plan.polys.data(), static_cast<int>(_plan.polys.size()));
        agent->boundary.reset();
        agent->partial = false;
        // Must follow requestMoveTarget, which marks the target as requested; left that way, the
        // next update would search for the path again.
        agent->targetState = DT_CROWDAGENT_TARGET_VALID;
        agent->targetReplanTime = 0;
    }
    result.end = _plan.end;
    result.length = glm::distance(start, _plan.end);
    // With `measureWithin` 5, an end 20 units away returns 20 as inexact. An end 3 units away
    // behind a wall is measured along its corners and may return 9.
    result.lengthExact = !move || result.length < measureWithin;
    if (result.lengthExact) result.length = StraightLength(start, _plan);
    return result;
}

float NavCrowd::PathLength(int slot) const {
    const dtCrowdAgent* agent = _agents[slot];
    const dtPathCorridor& corridor = agent->corridor;
    _plan.end = ToVec(corridor.getTarget());
    // The corridor shrinks as the agent walks, so the plan is rebuilt from what is left of it
    // rather than taken from the last PlanTo, which may have served another slot.
    _plan.polys.assign(corridor.getPath(), corridor.getPath() + corridor.getPathCount());
    return StraightLength(ToVec(agent->npos), _plan);
}

float NavCrowd::StraightLength(const glm::vec3& start, const NavMeshData::PathPlan& plan) const {
    _mesh->StraightPath(start, plan, _corners);
    float length = 0.0f;
    glm::vec3 previous = start;
    for (const glm::vec3& corner : _corners) {
        length += glm::distance(previous, corner);
        previous = corner;
    }
    return length;
}

void NavCrowd::Halt(int slot) { _crowd->resetMoveTarget(slot); }

void NavCrowd::ResolvePriorities() {
    // The used slots, most important first, each read once: the crowd's capacity is about twice
    // its agents. Only those ahead of an agent (and its equals just behind) can make it give
    // way, so its search stops where the priorities grow past its own. The agent it gave way to
    // last step is tried first: agents move little between steps, so it usually still decides.
    _near.clear();
    for (int i = 0; i < Capacity(); ++i) {
        const Slot& entry = _slots[i];
        if (!entry.used) continue;
        const float* position = _agents[i]->npos;
        const float range = NeighbourRange(entry.params);
        _near.push_back({i, entry.params.priority, position[0], position[1], position[2], entry.params.height * 0.5f,
                         range * range});
    }
    // Often the agents joined in the order of their priorities already.
    const auto moreImportant = [](const Placed& a, const Placed& b) { return a.priority < b.priority; };
    // Lower numbers come first. The stable sort keeps equals in slot order, so the same state
    // gives the same decisions.
    if (!std::is_sorted(_near.begin(), _near.end(), moreImportant)) {
        std::stable_sort(_near.begin(), _near.end(), moreImportant);
    }
    _nearIndex.assign(_slots.size(), -1);
    for (std::size_t i = 0; i < _near.size(); ++i) _nearIndex[_near[i].slot] = static_cast<int>(i);

    for (const Placed& self : _near) {
        const auto givesWayTo = [&self](const Placed& near) {
            // Equals pass this test, so two agents of priority 50 in range both avoid. Beside one
            // of priority 10, the 50 avoids and the 10 keeps its course.
            if (near.slot == self.slot || near.priority > self.priority) return false;
            // Skips agents on other floors: with heights of 2, a gap of 3 is at least 1 + 1, so
            // neither makes the other give way.
            if (std::abs(near.y - self.y) >= self.halfHeight + near.halfHeight) return false;
            const float dx = near.x - self.x, dz = near.z - self.z;
            return dx * dx + dz * dz <= self.rangeSquared;
        };
        Slot& entry = _slots[self.slot];
        // The remembered slot may have been emptied since, which gives -1 here, or reused, in
        // which case givesWayTo judges its new agent afresh.
        const int last = entry.gaveWayTo >= 0 ? _nearIndex[entry.gaveWayTo] : -1;
        if (last < 0 || !givesWayTo(_near[last])) {
            entry.gaveWayTo = -1;
            for (const Placed& near : _near) {
                if (near.priority > self.priority) break;
                if (givesWayTo(near)) {
                    entry.gaveWayTo = near.slot;
                    break;
                }
            }
        }
        const bool ignores = entry.gaveWayTo < 0;
        // Detour's parameters are rewritten only when the answer flips, not for each agent in each
        // step.
        if (ignores != entry.ignoresOthers) {
            entry.ignoresOthers = ignores;
            ApplyParams(self.slot);
        }
    }
}

void NavCrowd::Update(float dt) {
    // Has to come before Detour's update, which reads the ranges and flags set here; the decision
    // rests on the positions left by the previous step.
    ResolvePriorities();
    _crowd->update(dt, nullptr);
}

float NavCrowd::RemainingDistance(int slot, const glm::vec3& end) const {
    const dtCrowdAgent* agent = _agents[slot];
    glm::vec3 previous = ToVec(agent->npos);
    if (agent->targetState != DT_CROWDAGENT_TARGET_VALID || agent->ncorners == 0) return glm::distance(previous, end);
    float length = 0.0f;
    for (int i = 0; i < agent->ncorners; ++i) {
        const glm::vec3 corner = ToVec(&agent->cornerVerts[i * 3]);
        length += glm::distance(previous, corner);
        previous = corner;
    }
    // Detour keeps just the next few corners. If the last one is not the path's end, the rest
    // counts as a straight line: corners after 3 and 4 units with the end 5 beyond give 12, which
    // may be less than the real walk.
    if ((agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END) == 0) length += glm::distance(previous, end);
    return length;
}

}  // namespace engine
