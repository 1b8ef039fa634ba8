/*
 * Checks that a cylinder collider gives bodies a flat top to rest on, ends at its round rim for
 * bodies and rays alike, and grows with the scale of its object. The setup builds one disc without
 * a rigidbody, and the tests place balls or rays on both sides of its rim, first at its own size
 * and then scaled.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace {

class CylinderColliderTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        physics = std::make_unique<engine::PhysicsSystem>();
        // The engine is handed a plain pointer; the fixture stays the owner and destroys the
        // system before the engine fixture is torn down.
        Engine().AddSystem(physics.get());
        engine::GameObject* disc = engine::GameObject::Create("disc");
        disc->GetTransform()->SetPosition({2, 0, 0});
        cylinder = disc->AddComponent<engine::CylinderCollider>();
        cylinder->SetRadius(3);
        cylinder->SetHeight(1);
        // Moving the shape down by half its height of 1 puts the top face at y = 0. With the
        // object at x = 2 and radius 3, the rim crosses the x axis at -1 and 5.
        cylinder->SetCenter({0, -0.5f, 0});
    }
    void TearDown() override {
        physics.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<engine::PhysicsSystem> physics;
    engine::CylinderCollider* cylinder = nullptr;
};

TEST_F(CylinderColliderTest, BodiesRestOnItsTopAndFallPastItsRim) {
    struct Case {
        float x;
        bool rests;
    };
    std::vector<engine::Rigidbody*> balls;
    // With radius 0.25, the ball at 5.6 reaches in to 5.35 and the one at -1.4 to -1.15, so both
    // clear the rim.
    const std::vector<Case> cases = {{2.0f, true}, {4.5f, true}, {5.6f, false}, {-1.4f, false}};
    for (const Case& c : cases) {
        engine::GameObject* ball = engine::GameObject::Create("ball");
        ball->GetTransform()->SetPosition({c.x, 1, 0});
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
        balls.push_back(ball->AddComponent<engine::Rigidbody>());
    }
    Frames(120);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const float y = balls[i]->GetTransform()->GetPosition().y;
        if (cases[i].rests) {
            EXPECT_NEAR(y, 0.25f, 0.05f) << "ball at x = " << cases[i].x;
        } else {
            EXPECT_LT(y, -1.0f) << "ball at x = " << cases[i].x;
        }
    }
}

TEST_F(CylinderColliderTest, RaysAndBoundsFollowTheScaledShape) {
    Frames(2);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({4, 5, 0}, {0, -1, 0}, 10, engine::LayerMask::ALL, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_FALSE(engine::Physics::Raycast({5.5f, 5, 0}, {0, -1, 0}, 10, engine::LayerMask::ALL, hit));

    cylinder->GetTransform()->SetLocalScale({2, 1, 2});
    Frames(2);
    // Doubled in x, the radius is 6 around x = 2, so the rim moves out to 8 and a ray at 7.5 now
    // hits.
    EXPECT_TRUE(engine::Physics::Raycast({7.5f, 5, 0}, {0, -1, 0}, 10, engine::LayerMask::ALL, hit));
    const engine::Bounds bounds = cylinder->GetBounds();
    EXPECT_NEAR(bounds.extents.x, 6.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.y, 0.5f, 1e-4f);
    EXPECT_NEAR(bounds.center.y, -0.5f, 1e-4f);
}

}  // namespace
