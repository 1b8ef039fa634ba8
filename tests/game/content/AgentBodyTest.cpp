#include <memory>

#include <gtest/gtest.h>

#include "engine/navigation/NavigationFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/AgentBody.h"

namespace {

// A bot as the game builds one: a body with gravity and a capsule, moved by its agent over a
// solid floor, physics stepping after navigation.
class AgentBodyTest : public testing_support::NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        Navigation().SetObjectMovedHook(&fidgo::AgentBody::Follow);
        _physics = std::make_unique<engine::PhysicsSystem>();
        Engine().AddSystem(_physics.get());
        engine::GameObject* floor = Platform({Floor(20, 20)})->GetGameObject();
        auto* solid = floor->AddComponent<engine::BoxCollider>();
        solid->SetCenter({0, -0.5f, 0});
        solid->SetSize({40, 1, 40});
    }
    void TearDown() override {
        NavigationFixture::TearDown();
        _physics.reset();
    }

    engine::NavMeshAgent* Bot(float speed) {
        engine::NavMeshAgent* agent = Agent({-15, 0.5f, 0}, "Bot");
        agent->SetBaseOffset(0.5f);
        agent->SetSpeed(speed);
        agent->SetAcceleration(100.0f);
        agent->SetAngularSpeed(720.0f);
        engine::GameObject* object = agent->GetGameObject();
        object->AddComponent<engine::Rigidbody>()->SetFreezeRotation(true);
        auto* capsule = object->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.0f);
        return agent;
    }

private:
    std::unique_ptr<engine::PhysicsSystem> _physics;
};

// Physics carrying the agent's velocity on top of the agent's own move walked bots at twice their
// speed; a body that kept gravity's speed would sink through the mesh's height.
TEST_F(AgentBodyTest, ABotWalksAtItsAgentsSpeedAndStaysOnTheFloor) {
    for (float speed : {2.0f, 5.0f}) {
        engine::NavMeshAgent* agent = Bot(speed);
        Frames(2);
        ASSERT_TRUE(agent->SetDestination({15, 0, 0})) << speed;
        Seconds(0.5f);
        const glm::vec3 start = Position(agent);
        Seconds(2.0f);
        const float walked = FlatDistance(start, Position(agent));
        EXPECT_NEAR(walked, speed * 2.0f, speed * 0.1f) << speed;
        EXPECT_NEAR(Position(agent).y, 0.5f, 0.05f) << speed;
        engine::GameObject::Destroy(agent->GetGameObject());
        Frames(1);
    }
}

}  // namespace
