/*
 * Checks what physics does as things come and go: a system installed after the objects exist, a
 * system removed while they live on, a world unloaded in the middle of contacts, and a shape whose
 * object changes scale. The tests read the outcome from transforms, the system's counts and the
 * recorded events.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using physics_test::PhysicsFixture;

class LifecycleTest : public PhysicsFixture {};

TEST_F(LifecycleTest, ASystemTakesInWhatIsAlreadyEnabledAndLetsGoOfItWhenRemoved) {
    RemovePhysics();
    GameObject* ball = Ball("ball", {0, 5, 0}, 0.5f);
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetVelocity({1, 0, 0});
    StaticBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    Frames(5);
    EXPECT_EQ(ball->GetTransform()->GetPosition(), glm::vec3(0, 5, 0)) << "nothing simulates without a system";
    EXPECT_FALSE(engine::Physics::Raycast({0, 5, -5}, {0, 0, 1}));

    ReinstallPhysics();
    EXPECT_EQ(Physics().BodyCount(), 1u);
    EXPECT_EQ(Physics().ColliderCount(), 2u);
    EXPECT_TRUE(engine::Physics::Raycast({0, 5, -5}, {0, 0, 1}));
    Steps(5);
    // The velocity was set while no system was installed, and the new one takes it up: five steps
    // of 0.02 at speed 1 give x = 0.1.
    EXPECT_NEAR(ball->GetTransform()->GetPosition().x, 5 * 0.02f, 1e-5f);

    body->SetVelocity({0, 0, 2});
    RemovePhysics();
    EXPECT_EQ(body->GetVelocity(), glm::vec3(0, 0, 2)) << "the body keeps its state";
    // Destroying a body has to work with no system present as well.
    GameObject::Destroy(ball);
    Frames(2);
}

TEST_F(LifecycleTest, AWorldUnloadEndsPairsWithExitsOnlyToSurvivors) {
    Engine().RegisterWorld("next", [] {});
    GameObject* keeper = StaticBox("Keeper", {0, 0, 0}, {2, 2, 2}, true);
    Engine().MarkPersistent(*keeper);
    Record(keeper);
    Record(Ball("Ball", {0, 0, 0}, 0.25f));
    Record(Ball("Other", {0.5f, 0, 0}, 0.25f));
    Steps(2);
    events.clear();

    Engine().LoadWorldNow("next");
    // The balls carry recorders too, but they go with the old world and log nothing; the keeper is
    // persistent and hears of both.
    EXPECT_EQ(events, (std::vector<std::string>{"Keeper:exit:Ball", "Keeper:exit:Other"}));
    EXPECT_EQ(Physics().BodyCount(), 0u);
    EXPECT_EQ(Physics().ColliderCount(), 1u);
    EXPECT_EQ(Physics().ContactPairCount(), 0u);
    Steps(2);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(LifecycleTest, ShapesFollowTheirObjectsScale) {
    StaticBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = Ball("ball", {0, 0.5f, 0}, 0.5f, true);
    Steps(20);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 0.5f, 0.02f);
    // A character grows: its shape grows with it and stands on the floor, not in it.
    ball->GetTransform()->SetLocalScale(glm::vec3(2.0f));
    Steps(40);
    // The radius of 0.5 doubles to 1, so the ball has to be pushed up from 0.5 until its centre
    // rests at 1.
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 1.0f, 0.02f);
    EXPECT_NEAR(ball->GetComponent<engine::Collider>()->GetBounds().extents.x, 1.0f, 1e-5f);
}

}  // namespace
