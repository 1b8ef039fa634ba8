#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/navigation/NavMesh.h"
#include "NavigationFixture.h"

namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshPathStatus;

constexpr int WALKABLE = 1 << NavMesh::WALKABLE_AREA;

float Length(const glm::vec3& v) { return glm::length(v); }
class NavMeshAgentTest : public testing_support::NavigationFixture {};

TEST_F(NavMeshAgentTest, ReachesItsDestinationAndStopsWithinTheStoppingDistance) {
    Platform({Floor(10, 10)});
    for (float stoppingDistance : {0.0f, 1.0f, 3.0f}) {
        NavMeshAgent* agent = Agent({-6, 0, -6});
        agent->SetStoppingDistance(stoppingDistance);
        const glm::vec3 target{6, 0, 4};
        ASSERT_TRUE(agent->SetDestination(target));
        EXPECT_TRUE(agent->HasPath());
        EXPECT_FALSE(agent->IsPathPending());
        EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_NEAR(agent->GetRemainingDistance(), FlatDistance({-6, 0, -6}, target), 0.05f);

        Frames(10);
        EXPECT_GT(Length(agent->GetDesiredVelocity()), 3.0f) << stoppingDistance;
        EXPECT_GT(Length(agent->GetVelocity()), 0.5f) << stoppingDistance;
        ASSERT_TRUE(RunUntil([&] { return Length(agent->GetVelocity()) < 1e-3f; }, 10.0f)) << stoppingDistance;
        const float left = FlatDistance(Position(agent), target);
        EXPECT_LE(left, std::max(stoppingDistance, 0.06f)) << stoppingDistance;
        EXPECT_GT(left, stoppingDistance - 0.5f) << "stopped well short of the destination";
        EXPECT_EQ(Length(agent->GetDesiredVelocity()), 0.0f);
        EXPECT_LE(agent->GetRemainingDistance(), std::max(stoppingDistance, 0.06f));
        EXPECT_TRUE(agent->HasPath());
        EXPECT_NEAR(Position(agent).y, 0.0f, 0.01f);
        engine::GameObject::Destroy(agent->GetGameObject());
        Frames(1);
    }
}

TEST_F(NavMeshAgentTest, StoppingKeepsThePathAndBrakesUntilResumed) {
    Platform({Floor(10, 10)});
    NavMeshAgent* agent = Agent({-8, 0, 0});
    agent->SetAcceleration(20.0f);
    agent->SetDestination({8, 0, 0});
    Seconds(1.0f);
    const float before = Position(agent).x;
    agent->SetStopped(true);
    EXPECT_EQ(Length(agent->GetDesiredVelocity()), 0.0f);
    Seconds(0.5f);
    EXPECT_EQ(Length(agent->GetVelocity()), 0.0f);
    const float stoppedAt = Position(agent).x;
    EXPECT_LT(stoppedAt - before, 3.5f * 3.5f / (2 * 20.0f) + 0.1f);
    Seconds(1.0f);
    EXPECT_EQ(Position(agent).x, stoppedAt);
    EXPECT_TRUE(agent->HasPath());

    // The same destination again keeps the path; the agent stays put while stopped.
    EXPECT_TRUE(agent->SetDestination({8, 0, 0}));
    Seconds(0.5f);
    EXPECT_EQ(Position(agent).x, stoppedAt);

    agent->SetStopped(false);
    EXPECT_TRUE(RunUntil([&] { return FlatDistance(Position(agent), {8, 0, 0}) < 0.1f; }, 10.0f));

    agent->ResetPath();
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->GetRemainingDistance(), 0.0f);
    EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshAgentTest, PathStatusIsPartialAcrossAGapAndInvalidOffTheMesh) {
    // Two floors with a 3-unit gap between x = 5 and x = 8.
    Platform({Floor(5, 5), Floor(3, 5, 11, 0)});
    NavMeshAgent* agent = Agent({-3, 0, 0});

    ASSERT_TRUE(agent->SetDestination({11, 0, 0}));
    EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathPartial);
    ASSERT_TRUE(RunUntil(
        [&] { return agent->GetRemainingDistance() < 0.1f && Length(agent->GetVelocity()) < 1e-3f; }, 10.0f));
    EXPECT_NEAR(Position(agent).x, 4.5f, 0.1f) << "waits at the edge nearest the far floor";

    // A destination in the void leads to the nearest point on the mesh.
    ASSERT_TRUE(agent->SetDestination({0, 0, -20}));
    EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_TRUE(RunUntil([&] { return agent->GetRemainingDistance() < 0.1f; }, 10.0f));
    EXPECT_NEAR(Position(agent).z, -4.5f, 0.1f);

    // A destination beside the mesh within the agent's size counts as on it.
    EXPECT_TRUE(agent->SetDestination({0, 0.3f, -5.2f}));
    EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathComplete);

    // Off the mesh there is no path at all.
    agent->SetEnabled(false);
    agent->GetTransform()->SetPosition({-3, -10, 0});
    agent->SetEnabled(true);
    ASSERT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->GetDesiredVelocity(), glm::vec3(0.0f));
}

TEST_F(NavMeshAgentTest, AreaMaskKeepsTheAgentOffExcludedAreas) {
    // A U of walkable floor (two columns joined at the far end) with a Jump shortcut between the
    // columns' middles.
    Platform({{{-4, -0.5f, 0}, {4, 1, 12}, 0},
              {{4, -0.5f, 0}, {4, 1, 12}, 0},
              {{0, -0.5f, 8}, {12, 1, 4}, 0},
              {{0, -0.5f, 0}, {4, 1, 4}, NavMesh::JUMP_AREA}});
    struct Case {
        int mask;
        bool mayJump;
    };
    for (const Case c : {Case{WALKABLE, false}, Case{NavMesh::ALL_AREAS, true}}) {
        NavMeshAgent* agent = Agent({-4, 0, 0});
        agent->SetAreaMask(c.mask);
        ASSERT_TRUE(agent->SetDestination({4, 0, 0}));
        EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_GT(agent->GetRemainingDistance(), c.mayJump ? 7.5f : 16.0f);
        EXPECT_LT(agent->GetRemainingDistance(), c.mayJump ? 8.5f : 30.0f);
        bool onJump = false;
        const bool arrived = RunUntil(
            [&] {
                const glm::vec3 p = Position(agent);
                onJump = onJump || (std::abs(p.x) < 1.5f && std::abs(p.z) < 1.5f);
                return FlatDistance(p, {4, 0, 0}) < 0.1f;
            },
            20.0f);
        EXPECT_TRUE(arrived) << c.mask;
        EXPECT_EQ(onJump, c.mayJump) << c.mask;
        engine::GameObject::Destroy(agent->GetGameObject());
        Frames(1);
    }

    // Changing the mask on the way replans at once.
    NavMeshAgent* agent = Agent({-4, 0, 0});
    agent->SetDestination({4, 0, 0});
    EXPECT_LT(agent->GetRemainingDistance(), 8.5f);
    agent->SetAreaMask(WALKABLE);
    EXPECT_GT(agent->GetRemainingDistance(), 16.0f);
}

TEST_F(NavMeshAgentTest, TurnsTowardItsVelocityAtTheAngularSpeed) {
    Platform({Floor(10, 10)});
    NavMeshAgent* agent = Agent({-5, 0, 0});
    agent->SetAngularSpeed(90.0f);
    agent->SetAcceleration(100.0f);
    agent->SetDestination({5, 0, 0});
    Frames(1);
    Seconds(0.5f);
    // Facing +z at the start, the heading toward +x is 90 degrees away.
    const float heading = engine::QuatToEuler(agent->GetTransform()->GetRotation()).y;
    EXPECT_GT(heading, 20.0f);
    EXPECT_LE(heading, 90.0f * 0.5f + 2.0f);
    Seconds(1.0f);
    EXPECT_NEAR(engine::QuatToEuler(agent->GetTransform()->GetRotation()).y, 90.0f, 1.0f);
}

TEST_F(NavMeshAgentTest, WarpMovesOntoTheMeshOrChangesNothing) {
    Platform({Floor(10, 10)});
    NavMeshAgent* agent = Agent({0, 0, 0});
    agent->SetBaseOffset(1.0f);
    Seconds(0.1f);
    EXPECT_NEAR(Position(agent).y, 1.0f, 0.01f) << "stands with its offset above the mesh";
    agent->SetDestination({5, 0, 5});

    EXPECT_TRUE(agent->Warp({-7, 1.8f, 3}));
    EXPECT_NEAR(FlatDistance(Position(agent), {-7, 0, 3}), 0.0f, 1e-3f);
    EXPECT_NEAR(Position(agent).y, 1.0f, 0.01f);
    EXPECT_FALSE(agent->HasPath());
    Seconds(0.5f);
    EXPECT_NEAR(FlatDistance(Position(agent), {-7, 0, 3}), 0.0f, 1e-3f);

    EXPECT_FALSE(agent->Warp({30, 0, 0}));
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(FlatDistance(Position(agent), {-7, 0, 3}), 0.0f, 1e-3f);
}

TEST_F(NavMeshAgentTest, WithoutANavigationSystemTheAgentIsOffTheMesh) {
    DropNavigation();
    NavMeshAgent* agent = Agent({0, 0, 0}, "Lonely");
    EXPECT_EQ(Logs().CountContaining("no navigation system"), 1);
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathInvalid);
}

}  // namespace
