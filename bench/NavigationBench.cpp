// Navigation under the match's load: 30 agents walking to and fro on a level-sized platform of
// 60 parts. The step through NavigationSystem (read-back of object positions, priorities, the
// crowd, arrival checks, object moves and turns) runs next to the floor: a bare dtCrowd on the
// same mesh with the same agents and settings, updated in the same loop. Also the build times of
// the 60-part platform and of a few boxes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <DetourCrowd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/detour/NavMeshData.h"

namespace {

constexpr int AGENTS = 30;
// Simulated seconds per step, so 50 steps make one second for both crowds.
constexpr float STEP = 0.02f;

struct Scene {
    engine::Engine engine;
    engine::NavigationSystem navigation;
    // Null until LevelPlatform or FewBoxes creates it. AddBox hangs its parts under this object,
    // so one of those two must run before any box is added or a mesh is built.
    engine::NavMeshSurface* surface = nullptr;

    Scene() {
        engine::Log::SetConsole(false);
        engine.RegisterWorld("bench", [] {});
        engine.LoadWorldNow("bench");
        engine.AddSystem(&navigation);
    }
    // The part's own transform is left alone; the box's place comes only from the center given to
    // the source.
    void AddBox(const glm::vec3& center, const glm::vec3& size, int area = 0) {
        engine::GameObject* part = engine::GameObject::Create("Part", surface->GetTransform());
        auto* source = part->AddComponent<engine::NavMeshSource>();
        source->SetBox(center, size);
        source->SetArea(area);
    }
    // 40 x 40 units: 8 x 7 floor tiles with small steps between them and 4 blocks standing on them.
    void LevelPlatform() {
        surface = engine::GameObject::Create("Platform")->AddComponent<engine::NavMeshSurface>();
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 7; ++j) {
                // Tops cycle through 0, 0.1 and 0.2 along the diagonals, so neighbouring tiles
                // always differ in height. Tile (1, 1) has its top at 0.2, and tile (1, 2) is back
                // at 0.
                const float top = ((i + j) % 3) * 0.1f;
                // A tile is 1 thick, so its centre lies 0.5 below its top. Along x the centres run
                // from -17.5 to 17.5, which makes the tiles cover -20 to 20 without gaps.
                AddBox({-17.5f + i * 5.0f, top - 0.5f, -20.0f + (j + 0.5f) * (40.0f / 7.0f)}, {5.0f, 1.0f, 40.0f / 7.0f});
            }
        }
        for (int k = 0; k < 4; ++k) {
            // k picks the corner: 0 is (-8, -8), 1 is (-8, 8), 2 is (8, -8) and 3 is (8, 8). Half
            // of the height 1.5 is 0.75, so the blocks' undersides are at y = 0.
            AddBox({k < 2 ? -8.0f : 8.0f, 0.75f, k % 2 == 0 ? -8.0f : 8.0f}, {3, 1.5f, 3},
                   engine::NavMesh::NOT_WALKABLE_AREA);
        }
    }
    // The three floor boxes meet at x = 5 and x = -5. The last one's top is at 0.1, a small step
    // above the others, and the blocked box stands in the middle of the first.
    void FewBoxes() {
        surface = engine::GameObject::Create("Boxes")->AddComponent<engine::NavMeshSurface>();
        AddBox({0, -0.5f, 0}, {10, 1, 10});
        AddBox({7, -0.5f, 0}, {4, 1, 10}, engine::NavMesh::JUMP_AREA);
        AddBox({0, 0.5f, 0}, {2, 1, 2}, engine::NavMesh::NOT_WALKABLE_AREA);
        AddBox({-7, -0.4f, 0}, {4, 1, 10});
    }
};

// Agent i walks between two points on opposite sides of the platform.
glm::vec3 Start(int i) { return {-16.0f + (i % 6) * 6.4f, 0.0f, -16.0f + (i / 6) * 1.5f}; }
// Even legs lead to the far point and odd legs back to Start. Agent 0 goes from (-16, -16) to (16,
// 16) in x and z on leg 0, and returns on leg 1.
glm::vec3 Goal(int i, int leg) {
    const glm::vec3 other{16.0f - (i % 5) * 6.4f, 0.0f, 16.0f - (i / 5) * 1.2f};
    return leg % 2 == 0 ? other : Start(i);
}

void BM_BuildLevelPlatform(benchmark::State& state) {
    Scene scene;
    scene.LevelPlatform();
    for (auto _ : state) benchmark::DoNotOptimize(scene.surface->BuildNavMesh());
    state.counters["polys"] = scene.navigation.GetNavMesh()->PolyCount();
}
BENCHMARK(BM_BuildLevelPlatform)->Unit(benchmark::kMillisecond);

void BM_BuildFewBoxes(benchmark::State& state) {
    Scene scene;
    scene.FewBoxes();
    for (auto _ : state) benchmark::DoNotOptimize(scene.surface->BuildNavMesh());
    state.counters["polys"] = scene.navigation.GetNavMesh()->PolyCount();
}
BENCHMARK(BM_BuildFewBoxes)->Unit(benchmark::kMillisecond);

// The floor: the same crowd driven directly.
struct BareCrowd {
    // Only the crowd is owned and freed here. The mesh and its query belong to the NavMeshData,
    // which must outlive this object.
    dtCrowd* crowd = dtAllocCrowd();
    dtNavMeshQuery* query = nullptr;
    std::vector<int> legs = std::vector<int>(AGENTS, 0);

    explicit BareCrowd(const engine::NavMeshData& mesh) : query(mesh.Query()) {
        // There is room for 64 agents, more than the 30 added. The largest agent radius is twice
        // the mesh's, but at least 0.5: a mesh radius of 0.2 gives 0.5, and one of 0.5 gives 1.
        crowd->init(64, std::max(mesh.Agent().radius * 2.0f, 0.5f), mesh.Mesh());
        dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
        avoidance.velBias = 0.5f;
        avoidance.adaptiveDivs = 7;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 3;
        crowd->setObstacleAvoidanceParams(0, &avoidance);
        // Target searches through this filter, so its flags are set before the first agent is
        // added.
        crowd->getEditableFilter(0)->setIncludeFlags(mesh.FlagsForMask(engine::NavMesh::ALL_AREAS));
        for (int i = 0; i < AGENTS; ++i) {
            // Zeroing the rest leaves the avoidance type and the filter type at 0, the two slots
            // set up above, and turns separation off.
            dtCrowdAgentParams params{};
            params.radius = 0.5f;
            params.height = 2.0f;
            params.maxAcceleration = 8.0f;
            params.maxSpeed = 3.5f;
            params.collisionQueryRange = 0.5f * 12.0f;
            params.pathOptimizationRange = 0.5f * 30.0f;
            params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                 DT_CROWD_OBSTACLE_AVOIDANCE;
            const glm::vec3 start = Start(i);
            // The returned index is not kept: a new crowd hands out its slots in order, so agent i
            // sits at index i, which Target and Retarget rely on.
            crowd->addAgent(&start.x, &params);
            Target(i);
        }
    }
    ~BareCrowd() { dtFreeCrowd(crowd); }
    void Target(int i) {
        const glm::vec3 goal = Goal(i, legs[i]);
        // Half-extents of the search box around the goal. Goals are given at y = 0 while tiles
        // rise to 0.2, so the height of 2 finds the floor anyway. With no polygon in reach ref
        // stays 0 and the crowd refuses the request.
        const float extents[3] = {1, 2, 1};
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&goal.x, extents, crowd->getFilter(0), &ref, nearest);
        crowd->requestMoveTarget(i, ref, nearest);
    }
    void Retarget() {
        for (int i = 0; i < AGENTS; ++i) {
            const dtCrowdAgent* agent = crowd->getAgent(i);
            const glm::vec3 goal = Goal(i, legs[i]);
            // Only the horizontal distance counts, since the goal's y ignores the tiles' heights.
            // The leg is advanced first because Target reads it to choose the next goal.
            if (std::hypot(agent->npos[0] - goal.x, agent->npos[2] - goal.z) < 0.5f) {
                ++legs[i];
                Target(i);
            }
        }
    }
};

void BM_CrowdStep(benchmark::State& state) {
    Scene scene;
    scene.LevelPlatform();
    scene.surface->BuildNavMesh();
    std::vector<engine::NavMeshAgent*> agents;
    std::vector<int> legs(AGENTS, 0);
    for (int i = 0; i < AGENTS; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Agent");
        object->GetTransform()->SetPosition(Start(i));
        auto* agent = object->AddComponent<engine::NavMeshAgent>();
        agent->SetAvoidancePriority(i + 1);
        agent->SetStoppingDistance(0.5f);
        agent->SetDestination(Goal(i, 0));
        agents.push_back(agent);
    }
    // Built after BuildNavMesh, since it runs on the scene's own mesh; declared after the scene,
    // so it is destroyed first.
    BareCrowd bare(*scene.navigation.GetNavMesh());

    using Clock = std::chrono::steady_clock;
    Clock::duration systemTime{}, floorTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.navigation.FixedStep(STEP);
        const auto t1 = Clock::now();
        bare.crowd->update(STEP, nullptr);
        const auto t2 = Clock::now();
        systemTime += t1 - t0;
        floorTime += t2 - t1;
        for (int i = 0; i < AGENTS; ++i) {
            // The limit is a little above the stopping distance of 0.5, so an agent that has
            // halted there still gets its next goal. This and Retarget lie outside both timed
            // spans.
            if (agents[i]->GetRemainingDistance() < 0.6f) agents[i]->SetDestination(Goal(i, ++legs[i]));
        }
        bare.Retarget();
    }
    const double iterations = static_cast<double>(state.iterations());
    const double systemUs = std::chrono::duration<double, std::micro>(systemTime).count() / iterations;
    const double floorUs = std::chrono::duration<double, std::micro>(floorTime).count() / iterations;
    state.counters["system_us"] = systemUs;
    state.counters["floor_us"] = floorUs;
    // Time relative to the bare crowd: 30 us against 20 us gives 1.5.
    state.counters["ratio"] = systemUs / floorUs;
    state.counters["agents"] = AGENTS;
}
BENCHMARK(BM_CrowdStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
