/*
 * Checks how bodies move under gravity, forces, drag, constraints and kinematic moves, and how
 * that motion agrees with what code sets on the body or its transform. Many expected values are
 * worked out from the fixed step DT, so the tests advance by counted physics steps. Forces wait
 * for the next step, while a velocity change made by a setter can be read back at once.
 */
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Physics.h"

namespace {

using engine::ForceMode;
using engine::Rigidbody;
using physics_test::PhysicsFixture;

constexpr float DT = engine::Time::FIXED_DELTA_TIME;

// Moves its kinematic body along +x at a constant speed, one MovePosition per physics step.
class Conveyor : public engine::Component {
public:
    float speed = 2.0f;

protected:
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        // The target is taken from the body's current position, so the speed comes out right only
        // with one call per physics step.
        body->MovePosition(body->GetPosition() + glm::vec3(speed * DT, 0, 0));
    }
};

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, GravityFallsTheDistanceOfSemiImplicitSteps) {
    engine::GameObject* faller = Ball("faller", {0, 10, 0}, 0.5f, true);
    engine::GameObject* floating = Ball("floating", {5, 10, 0}, 0.5f, false);
    const int steps = 25;
    Steps(steps);
    // Each step adds g·dt to the velocity, then moves by the new velocity: Σ k·g·dt².
    const float g = 9.81f;
    // For 25 steps the sum of k is 325, so with DT at 0.02 the fall is 9.81 * 0.02² * 325, about
    // 1.275. The continuous formula gives about 1.226, which the tolerance tells apart.
    const float expected = 10.0f - g * DT * DT * steps * (steps + 1) / 2.0f;
    EXPECT_NEAR(faller->GetTransform()->GetPosition().y, expected, 1e-4f);
    EXPECT_NEAR(faller->GetComponent<Rigidbody>()->GetVelocity().y, -g * DT * steps, 1e-4f);
    EXPECT_EQ(floating->GetTransform()->GetPosition(), glm::vec3(5, 10, 0));
}

struct ForceCase {
    ForceMode mode;
    // The velocity change of one push of 10 along z for a body of `mass`.
    float (*expected)(float mass);
    // When true, the results for the two masses must agree to the bit.
    bool massIndependent;
};

TEST_F(RigidbodyTest, EachForceModeActsOnceWithItsOwnScale) {
    // For a mass of 7 and a DT of 0.02 the rows give about 0.0286, 0.2, 1.43 and 10.
    const ForceCase cases[] = {
        {ForceMode::Force, [](float m) { return 10.0f / m * DT; }, false},
        {ForceMode::Acceleration, [](float) { return 10.0f * DT; }, true},
        {ForceMode::Impulse, [](float m) { return 10.0f / m; }, false},
        {ForceMode::VelocityChange, [](float) { return 10.0f; }, true},
    };
    float x = 0;
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        float light = 0;
        float heavy = 0;
        for (float mass : {1.0f, 7.0f}) {
            // Earlier bodies stay in the world and drift along z, so each new one starts 10
            // further along x, out of their way.
            auto* body = Ball("body", {x += 10, 0, 0}, 0.5f)->GetComponent<Rigidbody>();
            body->SetMass(mass);
            body->AddForce({0, 0, 10}, c.mode);
            EXPECT_EQ(body->GetVelocity(), glm::vec3(0.0f)) << "applied at the step, not at once";
            Steps(1);
            EXPECT_FLOAT_EQ(body->GetVelocity().z, c.expected(mass));
            (mass == 1.0f ? light : heavy) = body->GetVelocity().z;
            // A force that was not cleared after its step would add the same change again here.
            Steps(1);
            EXPECT_FLOAT_EQ(body->GetVelocity().z, c.expected(mass)) << "acts for one step only";
        }
        if (c.massIndependent) {
            // Identical bits are asked for because multiplying by the mass and dividing it out
            // again could round differently for 7 than for 1.
            EXPECT_EQ(std::memcmp(&light, &heavy, sizeof(float)), 0);
        }
    }
}

TEST_F(RigidbodyTest, AccelerationAddsExactlyOnTopOfGravity) {
    // The bots' extra fall: an acceleration-mode force every step, next to gravity.
    auto* body = Ball("bot", {0, 0, 0}, 0.5f, true)->GetComponent<Rigidbody>();
    body->SetMass(3.0f);
    const float extra = -14.700001f;
    for (int i = 0; i < 10; ++i) {
        body->AddForce({0, extra, 0}, ForceMode::Acceleration);
        Steps(1);
    }
    // Ten steps of 0.02 at about -24.51 give -4.902; the mass of 3 must not enter into it.
    EXPECT_NEAR(body->GetVelocity().y, (extra - 9.81f) * DT * 10, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyStaysWhereCodePutsItAndSweepsDynamicOnesAside) {
    StaticBox("floor", {0, -0.5f, 0}, {40, 1, 40});
    engine::GameObject* pusher = Crate("pusher", {0, 0.5f, 0}, {1, 1, 1});
    auto* kinematic = pusher->GetComponent<Rigidbody>();
    kinematic->SetKinematic(true);
    kinematic->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    // The pusher's front face is at 0.5 and the crate's near face at 1.5, so contact comes after 1
    // of the 2.4 units the pusher will travel.
    engine::GameObject* crate = Crate("crate", {2, 0.5f, 0}, {1, 1, 1});
    Steps(10);
    EXPECT_EQ(pusher->GetTransform()->GetPosition(), glm::vec3(0, 0.5f, 0)) << "no gravity, no forces";

    pusher->AddComponent<Conveyor>();
    Steps(60);
    EXPECT_NEAR(pusher->GetTransform()->GetPosition().x, 2.0f * DT * 60, 1e-3f);
    EXPECT_NEAR(kinematic->GetVelocity().x, 2.0f, 1e-3f) << "a kinematic body's velocity comes from its moves";
    // The two half sizes add up to 1, so a crate pushed ahead keeps its centre about 1 in front;
    // 0.9 leaves a little room for overlap.
    EXPECT_GT(crate->GetTransform()->GetPosition().x, pusher->GetTransform()->GetPosition().x + 0.9f);
}

TEST_F(RigidbodyTest, SwitchingKinematicStopsTheBody) {
    auto* body = Ball("body", {0, 0, 0}, 0.5f, true)->GetComponent<Rigidbody>();
    body->SetVelocity({3, 0, 0});
    Steps(2);
    body->SetKinematic(true);
    EXPECT_EQ(body->GetVelocity(), glm::vec3(0.0f));
    const glm::vec3 held = body->GetPosition();
    Steps(5);
    EXPECT_EQ(body->GetPosition(), held);
    body->SetKinematic(false);
    // Switching back does not restore the old velocity: the body starts from rest, and the next
    // step adds gravity alone.
    EXPECT_EQ(body->GetVelocity(), glm::vec3(0.0f));
    Steps(1);
    EXPECT_NEAR(body->GetVelocity().y, -9.81f * DT, 1e-5f);
    EXPECT_EQ(body->GetVelocity().x, 0.0f);
}

TEST_F(RigidbodyTest, FrozenRotationHoldsThroughTorquesAndOffCentreLandings) {
    const glm::quat start = engine::EulerToQuat({0, 30, 0});
    for (bool freeze : {false, true}) {
        SCOPED_TRACE(freeze);
        // The ledge ends at x = 0 and the crate's centre is at 0.3, so its centre of mass has
        // nothing under it.
        engine::GameObject* ledge = StaticBox("ledge", {-2.5f, -0.5f, 0}, {5, 1, 5});
        // Half over the edge: it tips unless its rotation is frozen.
        engine::GameObject* crate = Crate("crate", {0.3f, 1.0f, 0}, {1, 1, 1});
        crate->GetTransform()->SetRotation(start);
        auto* body = crate->GetComponent<Rigidbody>();
        body->SetFreezeRotation(freeze);
        body->AddTorque({0, 0, 5}, ForceMode::VelocityChange);
        Steps(60);
        // The angle of the rotation that leads from start to the present one, whichever axis the
        // crate turned about.
        const float turned = glm::degrees(glm::angle(glm::inverse(start) * crate->GetTransform()->GetRotation()));
        if (freeze) {
            EXPECT_LT(turned, 1e-3f);
            EXPECT_EQ(body->GetAngularVelocity(), glm::vec3(0.0f));
        } else {
            EXPECT_GT(turned, 10.0f);
        }
        // Both passes build in the same place, so the first ledge and crate have to be gone before
        // the second pass; the frame lets the removal take effect.
        engine::GameObject::Destroy(ledge);
        engine::GameObject::Destroy(crate);
        Frames(1);
    }
}

TEST_F(RigidbodyTest, PerAxisConstraintsLockThatAxisOnly) {
    auto* body = Ball("body", {0, 5, 0}, 0.5f, true)->GetComponent<Rigidbody>();
    body->SetVelocity({1, 2, 3});
    body->SetConstraints(Rigidbody::FreezePositionY);
    EXPECT_EQ(body->GetVelocity(), glm::vec3(1, 0, 3)) << "locking an axis stops it at once";
    Steps(10);
    // Compared exactly, since a locked axis must not pick up even one step of gravity.
    EXPECT_EQ(body->GetPosition().y, 5.0f);
    EXPECT_NEAR(body->GetPosition().x, 10 * DT * 1.0f, 1e-5f);
    EXPECT_NEAR(body->GetPosition().z, 10 * DT * 3.0f, 1e-5f);
    EXPECT_FALSE(body->GetFreezeRotation());
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsAndKeepsTheVelocity) {
    engine::GameObject* ball = Ball("ball", {0, 0, 0}, 0.5f);
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetVelocity({3, 0, 0});
    Steps(1);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().x, 3 * DT, 1e-6f);
    ball->GetTransform()->SetPosition({10, 1, 0});
    Steps(1);
    // The step starts from the new place and adds one move of 3 * 0.02, giving 10.06, instead of
    // returning the ball to its old path.
    EXPECT_NEAR(ball->GetTransform()->GetPosition().x, 10 + 3 * DT, 1e-5f);
    EXPECT_EQ(ball->GetTransform()->GetPosition().y, 1.0f);
    EXPECT_EQ(body->GetVelocity(), glm::vec3(3, 0, 0));

    // A rotation set on the body every step (the player's facing) sticks the same way.
    const glm::quat facing = engine::LookRotation({1, 0, 1});
    body->SetRotation(facing);
    Steps(1);
    EXPECT_LT(glm::angle(glm::inverse(facing) * ball->GetTransform()->GetRotation()), 1e-4f);
}

TEST_F(RigidbodyTest, DragSlowsByItsFactorEachStep) {
    auto* body = Ball("body", {0, 0, 0}, 0.5f)->GetComponent<Rigidbody>();
    body->SetDrag(2.0f);
    body->SetVelocity({4, 0, 0});
    Steps(1);
    // Drag divides the velocity by 1 + drag * DT: 4 / 1.04 is about 3.846. Multiplying by 1 - drag
    // * DT would give 3.84, outside the tolerance.
    EXPECT_NEAR(body->GetVelocity().x, 4.0f / (1.0f + 2.0f * DT), 1e-4f);
    body->SetDrag(-1.0f);
    EXPECT_EQ(body->GetDrag(), 2.0f);
    EXPECT_EQ(Logs().CountLevel(engine::Log::Level::Error), 1);
}

TEST_F(RigidbodyTest, BadValuesAreLoggedAndIgnored) {
    auto* body = Ball("body", {0, 0, 0}, 0.5f)->GetComponent<Rigidbody>();
    body->SetMass(0.0f);
    body->SetMass(std::numeric_limits<float>::quiet_NaN());
    body->SetVelocity({std::numeric_limits<float>::infinity(), 0, 0});
    body->AddForce({0, std::numeric_limits<float>::quiet_NaN(), 0});
    EXPECT_EQ(body->GetMass(), 1.0f);
    // One error for each refused call: two for the mass, one for the velocity and one for the
    // force.
    EXPECT_EQ(Logs().CountLevel(engine::Log::Level::Error), 4);
    Steps(3);
    // A NaN or infinity that had slipped into the body would reach the position within these steps
    // and fail the comparison.
    EXPECT_EQ(body->GetPosition(), glm::vec3(0.0f));
}

// A character's capsule sits above its body's origin, on a body that cannot turn: the body lands,
// is moved and is placed by code where its transform says, with the capsule at its centre above,
// whichever way it faces; rays and contacts name the capsule.
TEST_F(RigidbodyTest, ABodyWhoseOnlySolidSitsAboveItsOriginStaysWhereItsTransformSays) {
    struct Case {
        const char* name;
        bool kinematic;
        void (*act)(engine::GameObject& body);
        glm::vec3 expected;  // the transform's position afterwards
    };
    const Case cases[] = {
        {"lands", false, [](engine::GameObject&) {}, {0, 0, 0}},
        {"placed by code, turned", false,
         [](engine::GameObject& body) {
             body.GetTransform()->SetPositionAndRotation({3, 0, 0}, engine::EulerToQuat({0, 90, 0}));
         },
         {3, 0, 0}},
        {"moved while kinematic", true,
         [](engine::GameObject& body) {
             body.GetComponent<Rigidbody>()->MovePosition({-3, 0, 2});
             body.GetComponent<Rigidbody>()->MoveRotation(engine::EulerToQuat({0, 45, 0}));
         },
         {-3, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* floor = StaticBox("floor", {0, -0.5f, 0}, {40, 1, 40});
        engine::GameObject* body = engine::GameObject::Create("body");
        body->GetTransform()->SetPosition({0, 0.5f, 0});
        auto* rigidbody = body->AddComponent<Rigidbody>();
        rigidbody->SetFreezeRotation(true);
        rigidbody->SetKinematic(c.kinematic);
        auto* capsule = body->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.5f);
        capsule->SetHeight(2.0f);
        // Half the height of 2 lifts the capsule's bottom to the body's origin, so the body rests
        // with its transform at y = 0. Confusing the capsule's centre with the origin would show
        // as an error of 1 in y.
        capsule->SetCenter({0, 1, 0});
        // The drop of 0.5 takes about 0.32 s, well within 40 steps of 0.02. A kinematic body does
        // not fall, and one step is enough to carry out its move.
        Steps(c.kinematic ? 1 : 40);
        c.act(*body);
        Steps(c.kinematic ? 1 : 40);

        const glm::vec3 position = body->GetTransform()->GetPosition();
        EXPECT_NEAR(position.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(position.y, c.expected.y, 2e-2f) << "on the floor, or where it was moved";
        EXPECT_NEAR(position.z, c.expected.z, 1e-4f);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(position + glm::vec3(0, 5, 0), {0, -1, 0}, 10, engine::LayerMask::ALL, hit));
        EXPECT_EQ(hit.collider, capsule);
        EXPECT_NEAR(hit.point.y, position.y + 2.0f, 1e-3f) << "the capsule's top, 2 above the origin";
        engine::GameObject::Destroy(body);
        engine::GameObject::Destroy(floor);
        Frames(1);
    }
}

}  // namespace
