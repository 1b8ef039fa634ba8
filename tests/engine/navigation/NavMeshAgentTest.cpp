#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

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

// An agent told to stop within d of its destination comes to rest within d, says it has
// arrived, and does not stop far short; whatever its speed and acceleration, and from near or far.
TEST_F(NavMeshAgentTest, ComesToRestWithinTheStoppingDistanceAndSaysSo) {
    Platform({Floor(12, 12)});
    struct Case {
        float stoppingDistance;
        float speed;
        float acceleration;
        float way;
    };
    std::vector<Case> cases;
    for (float stoppingDistance : {0.0f, 0.1f, 0.25f, 0.5f, 1.0f, 3.0f}) {
        for (float speed : {3.5f, 5.5f, 8.0f}) {
            for (float acceleration : {8.0f, 30.0f}) {
                for (float way : {1.5f, 9.0f}) cases.push_back({stoppingDistance, speed, acceleration, way});
            }
        }
    }
    for (const Case& c : cases) {
        const std::string name = fmt::format("d {} at {} (acceleration {}) over {}", c.stoppingDistance, c.speed,
                                             c.acceleration, c.way);
        const glm::vec3 start{-6, 0, -6};
        const glm::vec3 target = start + glm::normalize(glm::vec3(3, 0, 2)) * c.way;
        NavMeshAgent* agent = Agent(start);
        agent->SetRadius(0.35f);
        agent->SetSpeed(c.speed);
        agent->SetAcceleration(c.acceleration);
        agent->SetStoppingDistance(c.stoppingDistance);
        ASSERT_TRUE(agent->SetDestination(target)) << name;
        EXPECT_FALSE(agent->IsPathPending());
        EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathComplete) << name;
        EXPECT_NEAR(agent->GetRemainingDistance(), c.way, 0.05f) << name;
        const bool near = c.way <= c.stoppingDistance;
        EXPECT_EQ(agent->HasArrived(), near) << name << ": there already, or not yet";

        if (!near) {
            Frames(10);
            EXPECT_GT(Length(agent->GetDesiredVelocity()), std::min(c.speed * 0.5f, 1.0f)) << name;
        }
        ASSERT_TRUE(RunUntil([&] { return agent->HasArrived(); }, 10.0f)) << name;
        ASSERT_TRUE(RunUntil([&] { return Length(agent->GetVelocity()) < 1e-3f; }, 5.0f)) << name;
        Seconds(0.5f);
        const float left = FlatDistance(Position(agent), target);
        const float within = std::max(c.stoppingDistance, 0.05f);
        EXPECT_LE(left, within) << name;
        EXPECT_GT(left, near ? c.way - 0.01f : std::min(c.stoppingDistance * 0.3f, c.stoppingDistance - 0.1f))
            << name << ": stopped well short";
        EXPECT_TRUE(agent->HasArrived()) << name;
        EXPECT_LE(agent->GetRemainingDistance(), within) << name;
        EXPECT_EQ(Length(agent->GetDesiredVelocity()), 0.0f) << name;
        EXPECT_EQ(Length(agent->GetVelocity()), 0.0f) << name;
        EXPECT_NEAR(Position(agent).y, 0.0f, 0.01f) << name;
        engine::GameObject::Destroy(agent->GetGameObject());
        Frames(1);
    }
}

TEST_F(NavMeshAgentTest, PushedOutOfItsStoppingDistanceItWalksBack) {
    Platform({Floor(10, 10)});
    NavMeshAgent* agent = Agent({-4, 0, 0});
    agent->SetStoppingDistance(0.25f);
    agent->SetDestination({2, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return agent->HasArrived() && Length(agent->GetVelocity()) < 1e-3f; }, 10.0f));

    // A nudge that keeps it inside changes nothing; one that takes it out has it walk back.
    agent->GetTransform()->SetPosition({2.15f, 0, 0.05f});
    Frames(3);
    EXPECT_TRUE(agent->HasArrived());
    EXPECT_EQ(Length(agent->GetDesiredVelocity()), 0.0f);
    agent->GetTransform()->SetPosition({2.45f, 0, 0.2f});
    Frames(3);
    EXPECT_FALSE(agent->HasArrived());
    EXPECT_GT(Length(agent->GetDesiredVelocity()), 0.1f);
    ASSERT_TRUE(RunUntil([&] { return agent->HasArrived() && Length(agent->GetVelocity()) < 1e-3f; }, 5.0f));
    EXPECT_LE(FlatDistance(Position(agent), {2, 0, 0}), 0.25f);

    // A new destination is a new walk.
    agent->SetDestination({-2, 0, 3});
    EXPECT_FALSE(agent->HasArrived());
    agent->ResetPath();
    EXPECT_FALSE(agent->HasArrived()) << "without a path there is nowhere to have arrived";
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
