/*
 * Checks rays against a fixed row of colliders along the x axis: which one is hit first, what the
 * hit reports, and how layers, triggers, disabled colliders, moved objects and child colliders
 * change the answer. FirstHit reduces a ray along that row to the object it hit. The setup runs no
 * physics step, so the first queries work on colliders that have only just been added.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::RaycastHit;
using physics_test::PhysicsFixture;

// Along +x from the origin: a trigger at 2, a wall on layer 3 at 4, a crate body on layer 5 at 6.
class RaycastTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // The faces towards the ray's origin are at 1.5 for the trigger, 3.5 for the wall and 5.5
        // for the crate; the distances in the tests come from these.
        trigger = StaticBox("trigger", {2, 0, 0}, {1, 1, 1}, true);
        wall = StaticBox("wall", {4, 0, 0}, {1, 4, 4});
        wall->SetLayer(3);
        // Without gravity the crate stays on the ray's line when a test runs steps.
        crate = Crate("crate", {6, 0, 0}, {1, 1, 1}, false);
        crate->SetLayer(5);
    }

    const GameObject* FirstHit(std::uint32_t mask, bool triggers, float distance = 100.0f) {
        RaycastHit hit;
        if (!Physics::Raycast({0, 0, 0}, {1, 0, 0}, distance, mask, hit, triggers)) return nullptr;
        return hit.collider->GetGameObject();
    }

    GameObject* trigger = nullptr;
    GameObject* wall = nullptr;
    GameObject* crate = nullptr;
};

TEST_F(RaycastTest, TheNearestColliderInTheMaskIsHit) {
    struct Case {
        std::uint32_t mask;
        bool triggers;
        float distance;
        const char* expected;
    };
    // The trigger has no layer set and is found under layer 0. A mask that contains its layer
    // still skips it when triggers is false, which is why layers 0 and 5 together give the crate.
    // The last two lengths end just short of and just past the wall's face at 3.5.
    const Case cases[] = {
        {LayerMask::ALL, false, 100, "wall"},
        {LayerMask::ALL, true, 100, "trigger"},
        {LayerMask::Of(5), false, 100, "crate"},
        {LayerMask::Of(0) | LayerMask::Of(5), false, 100, "crate"},
        {LayerMask::Of(0), true, 100, "trigger"},
        {LayerMask::Of(0), false, 100, nullptr},
        {LayerMask::ALL, false, 3.4f, nullptr},
        {LayerMask::ALL, false, 3.6f, "wall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask << " " << c.triggers << " " << c.distance);
        const GameObject* hit = FirstHit(c.mask, c.triggers, c.distance);
        if (c.expected == nullptr) {
            EXPECT_EQ(hit, nullptr);
        } else {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->GetName(), c.expected);
        }
    }
}

TEST_F(RaycastTest, AHitCarriesPointNormalDistanceAndBody) {
    RaycastHit hit;
    // The distance is in world units, not in multiples of the direction, which would give 2.75.
    // Layer 5 alone lets the ray pass through the trigger and the wall in front.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, 100, LayerMask::Of(5), hit));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f) << "the direction need not be a unit vector";
    EXPECT_NEAR(hit.point.x, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, crate->GetComponent<engine::Rigidbody>());

    const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, LayerMask::ALL, true);
    ASSERT_EQ(all.size(), 3u);
    // Hits come back sorted from near to far, here at 1.5, 3.5 and 5.5.
    EXPECT_EQ(all[0].collider->GetGameObject(), trigger);
    EXPECT_EQ(all[1].collider->GetGameObject(), wall);
    EXPECT_EQ(all[2].collider->GetGameObject(), crate);
    EXPECT_TRUE(all[0].distance < all[1].distance && all[1].distance < all[2].distance);
}

TEST_F(RaycastTest, StaticSphereTriggersAreHitInTurnWithEverythingElse) {
    // Static sphere triggers live apart from Bullet; rays see them all the same.
    GameObject* near = StaticSphere("near", {1, 0, 0}, 0.25f, true);
    // Lying 0.1 off the ray, this sphere is entered at 3 - sqrt(0.25² - 0.1²), about 2.77, after
    // the trigger's face at 1.5 and before the wall's at 3.5.
    GameObject* between = StaticSphere("between", {3, 0.1f, 0}, 0.25f, true);
    between->SetLayer(3);
    const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, LayerMask::ALL, true);
    ASSERT_EQ(all.size(), 5u);
    const GameObject* order[] = {near, trigger, between, wall, crate};
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].collider->GetGameObject(), order[i]) << i;
    EXPECT_NEAR(all[0].distance, 0.75f, 1e-4f);
    EXPECT_NEAR(all[0].normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(all[0].rigidbody, nullptr);

    EXPECT_EQ(FirstHit(LayerMask::Of(3), true), between) << "by its layer";
    EXPECT_EQ(FirstHit(LayerMask::ALL, false), wall) << "only when triggers count";
    near->GetComponent<engine::Collider>()->SetEnabled(false);
    EXPECT_EQ(FirstHit(LayerMask::ALL, true), trigger);
    RaycastHit hit;
    // The ray starts at the sphere's centre and runs upwards at x = 3, clear of the wall on the
    // same layer, which begins at 3.5.
    EXPECT_FALSE(Physics::Raycast({3, 0.1f, 0}, {0, 1, 0}, 10, LayerMask::Of(3), hit, true)) << "not from inside";
}

TEST_F(RaycastTest, DegenerateRaysAndDisabledCollidersHitNothing) {
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 0.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, -5.0f));
    // The same ray with its default length does hit, so the two misses above come from their
    // lengths.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    wall->GetComponent<engine::Collider>()->SetEnabled(false);
    EXPECT_EQ(FirstHit(LayerMask::ALL, false)->GetName(), "crate");
    // A ray that starts inside a collider does not hit it.
    EXPECT_EQ(FirstHit(LayerMask::Of(5), false), crate);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({6, 0, 0}, {1, 0, 0}, 100, LayerMask::Of(5), hit));
}

TEST_F(RaycastTest, RaysSeeMovedCollidersAfterTheStepOrAnExplicitSync) {
    // The wall is 4 high, so at y = 10 it begins at 8 and is off the ray. Until a step or a sync,
    // rays still find it in its old place.
    wall->GetTransform()->SetPosition({4, 10, 0});
    EXPECT_EQ(FirstHit(LayerMask::Of(3), false), wall) << "not yet synchronised";
    Physics::SyncTransforms();
    EXPECT_EQ(FirstHit(LayerMask::Of(3), false), nullptr);
    wall->GetTransform()->SetPosition({4, 0, 0});
    Steps(1);
    EXPECT_EQ(FirstHit(LayerMask::Of(3), false), wall);
}

TEST_F(RaycastTest, AChildColliderOfABodyIsHitOnItsOwnLayer) {
    GameObject* body = GameObject::Create("body");
    body->GetTransform()->SetPosition({0, 0, 10});
    body->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    GameObject* arm = GameObject::Create("arm", body->GetTransform());
    // This puts the arm at (0, 2, 10) in the world. It has no body of its own, so a hit on it
    // reports the parent's.
    arm->GetTransform()->SetLocalPosition({0, 2, 0});
    arm->SetLayer(7);
    auto* capsule = arm->AddComponent<engine::CapsuleCollider>();
    capsule->SetDirection(engine::CapsuleCollider::Direction::X);
    capsule->SetHeight(3.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 2, 5}, {0, 0, 1}, 100, LayerMask::Of(7), hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_EQ(hit.rigidbody, body->GetComponent<engine::Rigidbody>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 2, 5}, {0, 0, 1}, 100, LayerMask::Of(0), hit));
    // A height of 3 reaches 1.5 either way along x. An upright capsule would reach only 0.5 to
    // each side, and a ray at 1.4 would miss it.
    EXPECT_TRUE(Physics::Raycast({1.4f, 2, 5}, {0, 0, 1}, 100, LayerMask::Of(7), hit)) << "along the capsule's axis";
}

}  // namespace
