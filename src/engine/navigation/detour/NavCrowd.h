#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/detour/CrowdFilterSlots.h"
#include "engine/navigation/detour/NavMeshData.h"

#include <DetourCrowd.h>

namespace engine {

// One Detour crowd on one mesh, addressed by slot. Paths are planned at once (no pending state)
// and put into the agent's corridor; the crowd steers, avoids and moves the agents on Update.
//
// Avoidance priority: Detour avoids symmetrically, so the crowd decides before each update which
// agents keep their course. An agent with no agent of the same or a more important priority
// (lower number) within its neighbour range ignores the others (no avoidance, no push-back);
// everyone else avoids everyone near, so the less important side gives way.
class NavCrowd {
public:
    struct AgentParams {
        float radius = 0.5f;
        float height = 2.0f;
        float speed = 3.5f;
        float acceleration = 8.0f;
        int priority = 50;
        bool operator==(const AgentParams&) const = default;
    };

    NavCrowd(std::shared_ptr<const NavMeshData> mesh, int capacity);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // The sampling of velocities that avoidance weighs: two rings of seven directions, refined
    // twice around the best, biased toward the wanted velocity. The floor of the match benchmark
    // takes the same.
    static void ConfigureAvoidance(dtCrowd& crowd);

    const NavMeshData& Mesh() const { return *_mesh; }
    const std::shared_ptr<const NavMeshData>& SharedMesh() const { return _mesh; }
    int Capacity() const { return static_cast<int>(_slots.size()); }
    int Count() const { return _count; }

    // Adds an agent at the mesh point nearest to `feet` within `searchExtents`, standing still.
    // -1 when there is no such point or the crowd is full.
    int Add(const glm::vec3& feet, const glm::vec3& searchExtents, const AgentParams& params, int areaMask);
    void Remove(int slot);
    // Moves the agent to the mesh point nearest to `feet`, standing still and without a path.
    // False, leaving it where it was, when there is none.
    bool Place(int slot, const glm::vec3& feet, const glm::vec3& searchExtents);
    // A body this close (horizontally) to its agent is where the crowd put it: what is left is
    // the physics step's own settling (friction, contacts) of a few millimetres, and the crowd
    // keeps its position rather than following the body there. A push moves it farther.
    static constexpr float SLIDE_TOLERANCE = 0.01f;

    // Moves the agent over the mesh toward `feet`, keeping its path (a push by physics).
    void Slide(int slot, const glm::vec3& feet);
    void SetParams(int slot, const AgentParams& params);
    void SetAreaMask(int slot, int areaMask);

    struct Plan {
        NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
        glm::vec3 end{0.0f};
        // The path's length when `lengthExact`; otherwise the straight distance to its end, which
        // is no longer (PathLength tells the length until the next Update).
        float length = 0.0f;
        bool lengthExact = true;
    };
    // Plans from the agent's position to `destination` and, if `move`, sets it walking; otherwise
    // (stopped) it brakes where it is. The path is measured along its corners only when its end
    // lies straight within `measureWithin` or the agent stays put: farther, the straight
    // distance tells the caller enough (a walk of that length has not arrived).
    Plan PlanTo(int slot, const glm::vec3& destination, bool move, float measureWithin);
    // The length of the path PlanTo set the agent walking on, along its corners; valid until
    // the crowd updates or the agent is slid or placed.
    float PathLength(int slot) const;
    // Drops the agent's move target: it brakes with its acceleration.
    void Halt(int slot);

    void Update(float dt);

    // Read by the navigation system several times per agent and step.
    bool IsOnMesh(int slot) const { return _agents[slot]->state == DT_CROWDAGENT_STATE_WALKING; }
    glm::vec3 Position(int slot) const { return ToVec(_agents[slot]->npos); }
    glm::vec3 Velocity(int slot) const { return ToVec(_agents[slot]->vel); }
    glm::vec3 DesiredVelocity(int slot) const {
        const dtCrowdAgent* agent = _agents[slot];
        return agent->targetState == DT_CROWDAGENT_TARGET_NONE ? glm::vec3(0.0f) : ToVec(agent->dvel);
    }
    // Length of the rest of the path to `end` (through the crowd's next corners).
    float RemainingDistance(int slot, const glm::vec3& end) const;
    bool IgnoresOthers(int slot) const { return _slots[slot].ignoresOthers; }

private:
    struct Slot {
        bool used = false;
        AgentParams params;
        int filter = -1;
        bool ignoresOthers = false;
        int gaveWayTo = -1;  // the slot that made it avoid at the last priority check; -1 for none
    };

    static glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }
    static dtCrowdAgentParams MakeParams(const Slot& entry);
    int AcquireFilter(int areaMask);
    void ApplyParams(int slot);
    void ResolvePriorities();
    void Reset(int slot, dtPolyRef ref, const glm::vec3& position);
    // Along the corners of `plan` from `start`.
    float StraightLength(const glm::vec3& start, const NavMeshData::PathPlan& plan) const;

    std::shared_ptr<const NavMeshData> _mesh;
    dtCrowd* _crowd;
    std::vector<const dtCrowdAgent*> _agents;  // the crowd's agent per slot; they stay put
    CrowdFilterSlots _filters;
    std::vector<Slot> _slots;
    int _count = 0;
    mutable NavMeshData::PathPlan _plan;  // scratch
    mutable std::vector<glm::vec3> _corners;  // scratch
    struct Placed {
        int slot;
        int priority;
        float x, y, z;
        float halfHeight;
        float rangeSquared;
    };
    std::vector<Placed> _near;  // scratch of ResolvePriorities
    std::vector<int> _nearIndex;  // scratch of ResolvePriorities: index into _near per slot, -1 for unused
};

}  // namespace engine
