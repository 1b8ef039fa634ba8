/*
 * Puts agents on small platforms of boxes and checks, through their positions, paths and return
 * values, how they react to being switched off, pushed, moved by code, met by another agent or
 * left on a rebuilt mesh. The platform is built first and the agents are created on it. Game time
 * passes in Seconds, Frames and RunUntil, so a check with none of them before it sees an immediate
 * effect, and one after them sees what the simulation made of it. Tests that loop over cases
 * destroy their agents and run a frame before the next case, because the cases share one engine
 * and one platform.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "NavigationFixture.h"

namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshPathStatus;


class NavigationSystemTest : public testing_support::NavigationFixture {};

TEST_F(NavigationSystemTest, ReEnablingPlacesTheAgentWhereItsObjectStandsOrReportsItOff) {
    Platform({Floor(10, 10)});
    struct Case {
        const char* name;
        glm::vec3 landing;
        bool onMesh;
    };
    const Case cases[] = {
        {"landed on the floor", {3, 0.02f, 2}, true},
        {"still a little above it", {-2, 1.5f, 4}, true},
        {"just beyond the edge, within reach", {10.2f, 0, 0}, true},
        {"fallen below the platform", {3, -5, 2}, false},
        {"far beside it", {20, 0, 0}, false},
    };
    for (const Case& c : cases) {
        NavMeshAgent* agent = Agent({0, 0, 0});
        agent->SetDestination({5, 0, 5});
        // Disabling has to drop both the place on the mesh and the path just asked for; the
        // destination is set first so that there is a path to lose.
        agent->SetEnabled(false);
        EXPECT_FALSE(agent->IsOnNavMesh()) << c.name;
        EXPECT_FALSE(agent->HasPath()) << c.name;
        // Physics moves the object meanwhile; the agent leaves it alone.
        agent->GetTransform()->SetPosition(c.landing);
        Seconds(0.2f);
        // Compared exactly: over these 12 frames a disabled agent must not write to the transform
        // at all, not even to correct the height.
        EXPECT_EQ(Position(agent), c.landing) << c.name;

        agent->SetEnabled(true);
        EXPECT_EQ(agent->IsOnNavMesh(), c.onMesh) << c.name;
        Seconds(0.2f);
        if (c.onMesh) {
            // The distance ignores height, so the case that starts at y = 1.5 may come down 1.5
            // units and still pass; the next check covers the height on its own.
            EXPECT_LT(FlatDistance(Position(agent), c.landing), 0.75f) << c.name;
            EXPECT_NEAR(Position(agent).y, 0.0f, 0.01f) << c.name;
            EXPECT_TRUE(agent->SetDestination({-5, 0, -5})) << c.name;
        } else {
            // An agent that found no mesh leaves the object exactly where it fell and reports no
            // speed, instead of dragging it back to the platform.
            EXPECT_EQ(Position(agent), c.landing) << c.name;
            EXPECT_EQ(agent->GetVelocity(), glm::vec3(0.0f)) << c.name;
        }
        engine::GameObject::Destroy(agent->GetGameObject());
        Frames(1);
    }
}

// What the physics step leaves of a walking body, a few millimetres off the crowd's track, is
// settling: the next step puts the body back on the track. A push beyond that moves the agent.
TEST_F(NavigationSystemTest, SettlingIsTakenBackAndAPushIsFollowed) {
    Platform({Floor(10, 10)});
    struct Case {
        const char* name;
        float sideways;
        bool followed;
    };
    const Case cases[] = {
        {"settling of the step", 0.006f, false},
        {"a push", 0.04f, true},
    };
    for (const Case& c : cases) {
        NavMeshAgent* agent = Agent({-8, 0, 0});
        agent->SetDestination({8, 0, 0});
        Seconds(0.5f);
        // The line the agent walks on before the shove. Both outcomes are measured from it, so a
        // small drift in the first half second does not count.
        const float track = Position(agent).z;
        agent->GetTransform()->SetPosition(Position(agent) + glm::vec3(0, 0, c.sideways));
        Frames(3);
        // The tolerance of 1 mm is well below the smaller shove of 6 mm, so keeping the shove and
        // taking it back cannot be confused. With 0.04 the expected z is track + 0.04, with 0.006
        // it is track itself.
        EXPECT_NEAR(Position(agent).z, c.followed ? track + c.sideways : track, 1e-3f) << c.name;
        EXPECT_GT(Position(agent).x, -7.5f) << c.name;
        engine::GameObject::Destroy(agent->GetGameObject());
        Frames(1);
    }
}

// One agent goes through all the stages, and each stage starts from the position and destination
// the one before it left, so the stages cannot be reordered on their own.
TEST_F(NavigationSystemTest, PositionsGivenByPhysicsOrCodeGoBackIntoTheCrowd) {
    // The second floor spans x from 27 to 33 while the first ends at x = 10, so no path joins
    // them.
    Platform({Floor(10, 10), Floor(3, 3, 30, 0)});
    NavMeshAgent* agent = Agent({-8, 0, 0});
    agent->SetDestination({8, 0, 0});
    Seconds(0.5f);

    // A small push sideways: the agent walks on from where it was pushed.
    glm::vec3 pushed = Position(agent) + glm::vec3(0, 0, 0.6f);
    agent->GetTransform()->SetPosition(pushed);
    Frames(3);
    EXPECT_NEAR(Position(agent).z, 0.6f, 0.15f);
    EXPECT_GT(Position(agent).x, pushed.x);

    // A push into the void slides along the edge instead.
    agent->GetTransform()->SetPosition(Position(agent) + glm::vec3(0, 0, -0.9f));
    Frames(3);
    pushed = Position(agent);
    agent->GetTransform()->SetPosition(pushed + glm::vec3(0.2f, 0, 0));
    Frames(3);
    EXPECT_TRUE(agent->IsOnNavMesh());

    // A teleport by code: placed there and replanned from there.
    agent->GetTransform()->SetPosition({-5, 0, 7});
    Frames(3);
    EXPECT_LT(FlatDistance(Position(agent), {-5, 0, 7}), 0.3f);
    EXPECT_TRUE(agent->HasPath());
    // The destination is still the one set before the pushes; arriving there without a new call
    // shows that the teleport kept the goal and planned a new way to it.
    EXPECT_TRUE(RunUntil([&] { return FlatDistance(Position(agent), {8, 0, 0}) < 0.1f; }, 10.0f));

    // Onto the separate floor: placed there, and its old destination is out of reach.
    agent->GetTransform()->SetPosition({30, 0, 0});
    // Asked for before a frame has run at the new position. From the first floor this path would
    // be complete, so the partial status below shows that it was planned from the separate floor.
    agent->SetDestination({-5, 0, 0});
    Frames(3);
    EXPECT_LT(FlatDistance(Position(agent), {30, 0, 0}), 0.3f);
    EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathPartial);

    // Off the mesh altogether.
    agent->GetTransform()->SetPosition({50, -3, 0});
    Frames(3);
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_EQ(Position(agent), glm::vec3(50, -3, 0));
}

// The lower number is the more important agent. Both orders are run, so that neither the side an
// agent starts from nor the order of creation can decide who yields.
TEST_F(NavigationSystemTest, TheLessImportantAgentGivesWay) {
    Platform({Floor(12, 6)});
    struct Case {
        int westPriority;
        int eastPriority;
    };
    for (const Case c : {Case{10, 60}, Case{60, 10}}) {
        // Head on along the same line.
        NavMeshAgent* west = Agent({-8, 0, 0.01f}, "West");
        NavMeshAgent* east = Agent({8, 0, -0.01f}, "East");
        west->SetAvoidancePriority(c.westPriority);
        east->SetAvoidancePriority(c.eastPriority);
        west->SetDestination({8, 0, 0});
        east->SetDestination({-8, 0, 0});
        float westSwerve = 0.0f;
        float eastSwerve = 0.0f;
        float closest = 100.0f;
        // RunUntil calls the predicate before each frame, so it serves as a sampler too: it
        // records the widest swerve of each agent and their smallest distance until both have
        // arrived or 15 seconds are over.
        RunUntil(
            [&] {
                westSwerve = std::max(westSwerve, std::abs(Position(west).z));
                eastSwerve = std::max(eastSwerve, std::abs(Position(east).z));
                closest = std::min(closest, FlatDistance(Position(west), Position(east)));
                return FlatDistance(Position(west), {8, 0, 0}) < 0.1f && FlatDistance(Position(east), {-8, 0, 0}) < 0.1f;
            },
            15.0f);
        // For Case{10, 60} the west agent is the important one, so its swerve must stay under 0.1
        // while the east agent's must exceed 0.5; the second case swaps the two.
        const float important = c.westPriority < c.eastPriority ? westSwerve : eastSwerve;
        const float yielding = c.westPriority < c.eastPriority ? eastSwerve : westSwerve;
        EXPECT_LT(important, 0.1f) << c.westPriority;
        EXPECT_GT(yielding, 0.5f) << c.westPriority;
        EXPECT_GT(closest, 0.8f) << "the two never walk into each other";
        engine::GameObject::Destroy(west->GetGameObject());
        engine::GameObject::Destroy(east->GetGameObject());
        Frames(1);
    }
}

TEST_F(NavigationSystemTest, RebuildingPlacesTheAgentsAgainOrReportsThemOff) {
    engine::NavMeshSurface* surface = Platform({Floor(10, 4), Floor(4, 4, 0, 20)});
    // Platform adds one child for each part in the order given, so child 1 is the floor around z =
    // 20. Changing the order of the parts would switch off the walker's floor instead.
    engine::GameObject* farFloor = surface->GetTransform()->GetChild(1)->GetGameObject();
    NavMeshAgent* walker = Agent({-8, 0, 0}, "Walker");
    NavMeshAgent* stranded = Agent({0, 0, 20}, "Stranded");
    walker->SetDestination({8, 0, 0});
    Seconds(0.5f);
    const float before = Position(walker).x;

    // The far floor goes; the walker keeps its path on the new mesh.
    farFloor->SetActive(false);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(walker->IsOnNavMesh());
    EXPECT_TRUE(walker->HasPath());
    EXPECT_EQ(walker->GetPathStatus(), NavMeshPathStatus::PathComplete);
    // No frame has run since the position was noted, so any difference would be a jump caused by
    // the rebuild itself.
    EXPECT_NEAR(Position(walker).x, before, 0.01f);
    EXPECT_FALSE(stranded->IsOnNavMesh());
    EXPECT_TRUE(RunUntil([&] { return FlatDistance(Position(walker), {8, 0, 0}) < 0.1f; }, 10.0f));

    // Without a mesh nobody is on one; the floor back, both are.
    surface->RemoveData();
    // Checked without a frame in between: removing the data has to reach the agents at once, and a
    // destination is refused while there is no mesh.
    EXPECT_FALSE(walker->IsOnNavMesh());
    EXPECT_FALSE(walker->SetDestination({0, 0, 0}));
    farFloor->SetActive(true);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(walker->IsOnNavMesh());
    // The stranded agent was never moved from (0, 0, 20), so it finds its floor again as soon as
    // the mesh is rebuilt, with no call on the agent.
    EXPECT_TRUE(stranded->IsOnNavMesh());
}

TEST_F(NavigationSystemTest, TheCrowdGrowsAndAgentsWithTheSameMaskShareAFilter) {
    Platform({Floor(20, 20)});
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 70; ++i) {
        // Ten columns by seven rows, x from -18 to 18 and z from -18 to 12, all on the floor.
        // Agent 37 stands at x = -18 + 7 * 4 = 10 and z = -18 + 3 * 5 = -3.
        NavMeshAgent* agent = Agent({-18.0f + (i % 10) * 4.0f, 0, -18.0f + (i / 10) * 5.0f});
        agent->SetAreaMask(i % 2 == 0 ? NavMesh::ALL_AREAS : 1 << NavMesh::WALKABLE_AREA);
        agents.push_back(agent);
    }
    agents[0]->SetDestination({18, 0, 18});
    EXPECT_EQ(Navigation().AgentCount(), 70u);
    for (NavMeshAgent* agent : agents) EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agents[0]->HasPath()) << "growing the crowd keeps paths";
    EXPECT_EQ(Logs().CountContaining("area masks in use"), 0);

    // Sixteen masks fill the filters; a seventeenth shares the widest one inside it.
    for (int bit = 2; bit < 16; ++bit) agents[bit]->SetAreaMask(1 | (1 << bit));
    EXPECT_EQ(Logs().CountContaining("area masks in use"), 0);
    agents[20]->SetAreaMask(1 | (1 << 20));
    // The new mask is 0x100001. All areas is not contained in it, nor is a mask such as 0x5, so
    // 0x1 is the only one of the sixteen that allows nothing the agent may not walk on.
    EXPECT_EQ(Logs().CountContaining("walks with mask 0x1"), 1);
    EXPECT_TRUE(agents[20]->SetDestination({0, 0, 0}));
}

TEST_F(NavigationSystemTest, TheSameInputsGiveTheSameWalk) {
    auto run = [this] {
        // The block covers the middle of the floor from -2 to 2 in x and z, so agents crossing the
        // circle have to go round it as well as round each other.
        Platform({Floor(15, 15), {{0, 0.5f, 0}, {4, 1, 4}, NavMesh::NOT_WALKABLE_AREA}});
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 12; ++i) {
            const float angle = i * 0.5236f;
            NavMeshAgent* agent = Agent({std::sin(angle) * 10.0f, 0, std::cos(angle) * 10.0f});
            // The priorities run 0, 7, 14 up to 77, different for each agent, so no two of them
            // meet as equals.
            agent->SetAvoidancePriority(i * 7 % 99);
            // The goal is the opposite side of the circle, shifted by up to 1 in x. The exact
            // comparison at the end can hold only if the second run draws the same random numbers.
            agent->SetDestination(-Position(agent) + glm::vec3(engine::Random::Range(-1.0f, 1.0f), 0, 0));
            agents.push_back(agent);
        }
        Seconds(6.0f);
        std::vector<glm::vec3> result;
        for (NavMeshAgent* agent : agents) result.push_back(Position(agent));
        return result;
    };
    const std::vector<glm::vec3> first = run();
    // Replaces the engine and the navigation system by hand, so that nothing of the first run
    // carries over. The test framework's own TearDown then closes the second engine.
    TearDown();
    SetUp();
    const std::vector<glm::vec3> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << i;
        // The corners of the block lie about 2.83 from the centre, so a length above 3 is outside
        // it in any direction.
        EXPECT_GT(glm::length(first[i]), 3.0f) << "crossed past the block";
    }
}

}  // namespace
