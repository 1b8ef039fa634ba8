#pragma once

#include <chrono>
#include <deque>
#include <vector>

#include <DetourCrowd.h>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/detour/NavCrowd.h"
#include "engine/navigation/detour/NavMeshData.h"

namespace fidgo_bench {

// The floor under the navigation system: a plain dtCrowd on the engine's mesh with the loaded
// worlds' agents, set up as the engine's crowd is (its avoidance settings, agent parameters and
// neighbour ranges), and updated alone.
//
// Replay: before each of the engine's navigation steps the caller captures every agent as the
// step finds it (on the mesh or not, where its object stands, its sizes, area mask and target);
// ReplayCaptured then brings the crowd to that state the way the engine does (new agents join,
// small pushes slide, jumps place anew, targets are planned at once, the priority rule picks who
// avoids) and updates it once per captured step. Only dtCrowd::update is timed.
class BareCrowd {
public:
    using Clock = std::chrono::steady_clock;

    explicit BareCrowd(const engine::NavMeshData& mesh);
    ~BareCrowd();
    BareCrowd(const BareCrowd&) = delete;
    BareCrowd& operator=(const BareCrowd&) = delete;

    // Just before the engine's navigation step.
    void Capture();
    // Updates once per captured step, oldest first; returns the time spent in dtCrowd::update.
    Clock::duration ReplayCaptured();

    // Agents in the crowd now.
    int AgentCount() const;

private:
    using Params = engine::NavCrowd::AgentParams;
    struct State {
        bool onMesh = false;
        glm::vec3 feet{0.0f};
        Params params;
        int areaMask = 0;
        bool moving = false;
        glm::vec3 destination{0.0f};
    };
    struct Agent {
        engine::Ref<engine::NavMeshAgent> source;
        int slot = -1;
        int filter = 0;
        Params params;
        bool ignoresOthers = false;
        bool moving = false;
        glm::vec3 destination{0.0f};
    };

    static State StateOf(const engine::NavMeshAgent* agent);
    void Apply(Agent& agent, const State& state);
    void Place(Agent& agent, const State& state);
    void Plan(Agent& agent, const State& state);
    void ResolvePriorities();
    dtCrowdAgentParams MakeParams(const Agent& agent) const;
    int FilterFor(int areaMask);

    const engine::NavMeshData& _mesh;
    dtCrowd* _crowd;
    std::vector<int> _filterMasks;  // area mask per query filter in use
    std::vector<Agent> _agents;
    std::deque<std::vector<State>> _steps;
    engine::NavMeshData::PathPlan _plan;  // scratch
};

}  // namespace fidgo_bench
