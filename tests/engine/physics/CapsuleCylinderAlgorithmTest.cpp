/*
 * Checks the closed form for an upright capsule against an upright cylinder, and that the cases it
 * does not cover are handed on. Meet is called directly, and its distance is compared with a
 * sampled search over a signed distance written for the test. The simulated test then drops
 * capsules on a disc, including one lying on its side, so that both the closed form and the
 * general test have to hold a body up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/CapsuleCylinderAlgorithm.h"

namespace {

using engine::CapsuleCylinderAlgorithm;
using Outcome = engine::CapsuleAlgorithm::OutcomeType;
using physics_test::PhysicsFixture;

constexpr btScalar CYLINDER_RADIUS = 2.0f;
constexpr btScalar HALF_HEIGHT = 0.5f;

// The distance from a point to the upright cylinder, negative inside (as deep as the nearer of
// the side and the caps).
btScalar SignedDistance(const btVector3& p) {
    // The cylinder is round about y, so a point reduces to its distance from the axis and its
    // height. Both differences below are negative while the point is within that limit.
    const btScalar fromAxis = std::hypot(p.x(), p.z());
    const btScalar side = fromAxis - CYLINDER_RADIUS;
    const btScalar cap = std::fabs(p.y()) - HALF_HEIGHT;
    // Inside, the larger of two negative numbers is the nearer surface: at (0, 0.1, -1.85) the
    // side gives -0.15 and the cap -0.4, so the result is -0.15.
    if (side <= 0 && cap <= 0) return std::max(side, cap);
    // Only the limits that are exceeded count. At (3, 0.9, 0) both are, by 1 and 0.4, and the
    // distance to the rim is about 1.08.
    return std::hypot(std::max(side, btScalar(0)), std::max(cap, btScalar(0)));
}

// The least of it along the segment, by dense sampling.
btScalar SampledDistance(const CapsuleCylinderAlgorithm::Segment& s) {
    btScalar best = SIMD_INFINITY;
    constexpr int SAMPLES = 20000;
    for (int k = 0; k <= SAMPLES; ++k) {
        const btScalar t = -s.halfLength + 2 * s.halfLength * k / SAMPLES;
        best = std::min(best, SignedDistance(s.center + s.axis * t));
    }
    return best;
}

TEST(CapsuleCylinderAlgorithmTest, AnUprightCapsuleMeetsTheCylinderAtItsTrueDistance) {
    struct Case {
        const char* name;
        btVector3 center;
        btVector3 normal;  // expected
    };
    const Case cases[] = {
        {"standing on the cap", {0.7f, 1.3f, -0.4f}, {0, 1, 0}},
        {"hanging under it", {0.2f, -1.6f, 0.1f}, {0, -1, 0}},
        {"beside the side", {2.5f, 0.2f, 0}, {1, 0, 0}},
        {"beyond the rim", {2.3f, 1.2f, 2.3f}, {0, 0, 0}},  // a diagonal: checked by its distance only
        {"sunk into the cap", {0.5f, 0.9f, 0.5f}, {0, 1, 0}},
        {"sunk into the side", {0, 0.1f, -1.85f}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both directions describe the same segment, so the answer must not depend on which way
        // its axis points.
        for (const btScalar direction : {1.0f, -1.0f}) {
            const CapsuleCylinderAlgorithm::Segment segment{c.center, btVector3(0, direction, 0), 0.6f, 0.4f};
            CapsuleCylinderAlgorithm::Touch touch;
            ASSERT_EQ(CapsuleCylinderAlgorithm::Meet(segment, CYLINDER_RADIUS, HALF_HEIGHT, 1, 1.0f, touch),
                      Outcome::Touching);
            // The segment's distance less the radius gives the surface distance, negative for an
            // overlap. Standing on the cap, the lower end is at 1.3 - 0.6 = 0.7, which is 0.2
            // above the cap, so 0.2 - 0.4 = -0.2. Beyond the rim the gap is about 0.86, and the
            // outcome is still Touching.
            EXPECT_NEAR(touch.distance, SampledDistance(segment) - segment.radius, 1e-3f);
            EXPECT_NEAR(SignedDistance(touch.point), 0.0f, 1e-4f) << "the point is on the surface";
            // A zero normal in the table marks a case without an expected direction.
            if (!c.normal.isZero()) {
                EXPECT_NEAR((touch.normal - c.normal).length(), 0.0f, 1e-4f);
            }
        }
    }
}

TEST(CapsuleCylinderAlgorithmTest, FarCapsulesAreApartAndLeaningOnesGoToTheGeneralTest) {
    CapsuleCylinderAlgorithm::Touch touch;
    // The lower end is at 3.0 - 0.6 = 2.4, which leaves 2.4 - 0.5 - 0.4 = 1.5 between the
    // surfaces.
    const CapsuleCylinderAlgorithm::Segment far{{0, 3.0f, 0}, {0, 1, 0}, 0.6f, 0.4f};
    EXPECT_EQ(CapsuleCylinderAlgorithm::Meet(far, CYLINDER_RADIUS, HALF_HEIGHT, 1, 0.5f, touch), Outcome::Apart);
    // A lean of about 6 degrees, right above the cap: it is the tilt and not the distance that
    // sends it to the general test.
    const CapsuleCylinderAlgorithm::Segment leaning{{0, 1.2f, 0}, btVector3(0.1f, 1, 0).normalized(), 0.6f, 0.4f};
    EXPECT_EQ(CapsuleCylinderAlgorithm::Meet(leaning, CYLINDER_RADIUS, HALF_HEIGHT, 1, 0.5f, touch), Outcome::General);
}

class CapsuleOnDiscTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        engine::GameObject* disc = engine::GameObject::Create("disc");
        auto* cylinder = disc->AddComponent<engine::CylinderCollider>();
        cylinder->SetRadius(5);
        cylinder->SetHeight(1);
        // Lowers the cylinder by half its height, which puts the top at y = 0. The disc gets no
        // Rigidbody, so it stays in place.
        cylinder->SetCenter({0, -0.5f, 0});
    }
};

// Characters stand on the disc, and fall past its rim; a capsule that can turn (lying on its side,
// which the closed form leaves to the general test) rests on it too.
TEST_F(CapsuleOnDiscTest, ACapsuleStandsOnTheTopFallsPastTheRimAndRestsLyingDown) {
    struct Case {
        const char* name;
        float x;
        bool upright;
        float restsAt;  // the transform's height on the disc; NAN: it falls
    };
    const Case cases[] = {{"middle", 0.0f, true, 0.0f},
                          {"near the rim", 4.8f, true, 0.0f},
                          {"beyond the rim", 5.5f, true, NAN},
                          {"lying down", 0.0f, false, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = engine::GameObject::Create("capsule");
        object->GetTransform()->SetPosition({c.x, c.upright ? 0.3f : 0.7f, 0});
        // A quarter turn about z lays the capsule's long axis along x.
        if (!c.upright) object->GetTransform()->SetRotation(engine::EulerToQuat({0, 0, 90}));
        auto* body = object->AddComponent<engine::Rigidbody>();
        // The upright ones must not topple, or their height would say nothing about the contact.
        // The lying one is left free, so it also has to rest without being held.
        body->SetFreezeRotation(c.upright);
        auto* capsule = object->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.6f);
        // Upright, the transform is at the capsule's foot and rests at 0; lying, it is at the
        // centre and rests one radius up, at 0.4.
        capsule->SetCenter({0, c.upright ? 0.8f : 0.0f, 0});
        Steps(60);
        const glm::vec3 at = object->GetTransform()->GetPosition();
        // NAN is not equal to anything, itself included, so the marker has to be tested with
        // isnan.
        if (std::isnan(c.restsAt)) {
            EXPECT_LT(at.y, -1.0f);
        } else {
            EXPECT_NEAR(at.y, c.restsAt, 0.02f);
            EXPECT_NEAR(at.x, c.x, 0.02f) << "nothing pushes it sideways";
        }
        engine::GameObject::Destroy(object);
        Steps(1);
    }
}

}  // namespace
