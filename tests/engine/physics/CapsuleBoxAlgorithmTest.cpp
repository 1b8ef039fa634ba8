/*
 * Checks where a capsule's inner segment comes nearest to a box, first as bare geometry and then
 * in a running simulation. The geometric tests call NearestOnSegment directly and compare it with
 * a slow search over sample points, which shares no code with it. The simulated tests let capsules
 * fall onto a floor and walk into a wall, and read the result from the transform and from the
 * recorded contact events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/CapsuleBoxAlgorithm.h"

namespace {

using engine::CapsuleBoxAlgorithm;
using physics_test::PhysicsFixture;

// Clamping each coordinate to the box gives its nearest point. With half (2, 0.5, 1) the point (3,
// 0, 0) clamps to (2, 0, 0), a distance of 1; a point inside clamps to itself and gives 0, never a
// negative depth.
btScalar OutsideDistance(const btVector3& p, const btVector3& half) {
    btVector3 q;
    for (int i = 0; i < 3; ++i) q[i] = std::clamp(p[i], -half[i], half[i]);
    return (p - q).length();
}

// The least distance from the segment to the box, by dense sampling.
btScalar SampledDistance(const btVector3& center, const btVector3& axis, btScalar halfLength, const btVector3& half) {
    btScalar best = SIMD_INFINITY;
    // Both ends are sampled, as k runs up to SAMPLES itself. For the longest segment used here,
    // half length 1.2, samples are 1.2e-4 apart, so the nearest point is at most 6e-5 from a
    // sample, within the tolerance of 1e-4.
    constexpr int SAMPLES = 20000;
    for (int k = 0; k <= SAMPLES; ++k) {
        const btScalar t = -halfLength + 2 * halfLength * k / SAMPLES;
        best = std::min(best, OutsideDistance(center + axis * t, half));
    }
    return best;
}

TEST(CapsuleBoxAlgorithmTest, TheNearestPointOfTheSegmentIsTheBoxsNearest) {
    struct Case {
        const char* name;
        btVector3 center;
        btVector3 axis;  // normalised below
        btScalar halfLength;
    };
    const btVector3 half(2, 0.5f, 1);
    const Case cases[] = {
        {"upright above the top", {0.3f, 1.6f, -0.2f}, {0, 1, 0}, 0.5f},
        {"upright beside the side", {2.7f, 0.0f, 0.0f}, {0, 1, 0}, 0.8f},
        {"slanted over an edge", {2.4f, 1.1f, 0.5f}, {1, -1, 0.3f}, 0.7f},
        {"slanted past a corner", {2.6f, 1.0f, 1.5f}, {-0.4f, 1, 1}, 0.6f},
        {"level over the top, along it", {0.0f, 0.9f, 0.0f}, {1, 0, 0}, 1.0f},
        {"level, crossing the side plane", {2.5f, 0.2f, 1.8f}, {0, 0, 1}, 1.2f},
        {"far off, pointing away", {5.0f, 4.0f, 3.0f}, {1, 1, 1}, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a unit axis t is a length, which is what makes it comparable with halfLength.
        const btVector3 axis = c.axis.normalized();
        const btScalar t = CapsuleBoxAlgorithm::NearestOnSegment(c.center, axis, c.halfLength, half);
        EXPECT_GE(t, -c.halfLength);
        EXPECT_LE(t, c.halfLength);
        // Distances are compared and not the values of t, because the nearest point need not be
        // unique: level over the top, the whole segment lies 0.4 above the face and any t is
        // right.
        EXPECT_NEAR(OutsideDistance(c.center + axis * t, half), SampledDistance(c.center, axis, c.halfLength, half),
                    1e-4f);
    }
}

TEST(CapsuleBoxAlgorithmTest, ASegmentIntoTheBoxGivesAPointInsideIt) {
    const btVector3 half(2, 0.5f, 1);
    const btVector3 axis = btVector3(0.2f, 1, 0).normalized();
    const btScalar t = CapsuleBoxAlgorithm::NearestOnSegment({0.5f, 0.6f, 0.3f}, axis, 0.6f, half);
    const btVector3 p = btVector3(0.5f, 0.6f, 0.3f) + axis * t;
    EXPECT_EQ(OutsideDistance(p, half), 0);
    // Any point inside has distance 0, even one just under the face at y = 0.5. The segment
    // reaches down to about y = 0.01, so this check demands a point further along it than where it
    // enters.
    EXPECT_LT(p.y(), 0.5f - 0.05f) << "the deepest point, well inside";
}

class CapsuleOnBoxTest : public PhysicsFixture {
protected:
    engine::GameObject* Capsule(const glm::vec3& position) {
        engine::GameObject* object = engine::GameObject::Create("capsule");
        object->GetTransform()->SetPosition(position);
        auto* body = object->AddComponent<engine::Rigidbody>();
        // Without this the capsule could tip over, and its height and x would no longer show how
        // the contact itself behaves.
        body->SetFreezeRotation(true);
        auto* capsule = object->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(RADIUS);
        capsule->SetHeight(HEIGHT);
        // Raises the shape by half its height, so the object's position is the capsule's lowest
        // point and resting on a floor at y = 0 reads as y = 0.
        capsule->SetCenter({0, HEIGHT / 2, 0});
        return object;
    }
    static constexpr float RADIUS = 0.4f;
    static constexpr float HEIGHT = 1.6f;
};

TEST_F(CapsuleOnBoxTest, ACapsuleStandsOnTheTopAndFallsPastTheEdge) {
    struct Case {
        const char* name;
        float x;
        bool stands;
    };
    // The floor ends at x = 5. At 4.8 the capsule's axis is still over the top; at 5.5 the gap to
    // the edge is 0.5, more than the radius of 0.4, so it falls without touching.
    const Case cases[] = {{"middle", 0.0f, true}, {"near the edge", 4.8f, true}, {"beyond the edge", 5.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* floor = StaticBox("floor", {0, -0.5f, 0}, {10, 1, 10});
        engine::GameObject* capsule = Capsule({c.x, 0.5f, 0});
        Record(capsule);
        Steps(60);
        const glm::vec3 at = capsule->GetTransform()->GetPosition();
        if (c.stands) {
            EXPECT_NEAR(at.y, 0.0f, 0.02f) << "the bottom rests on the top face";
            EXPECT_NEAR(at.x, c.x, 0.01f) << "nothing pushes it sideways";
            EXPECT_EQ(Count("capsule:hit:floor"), 1);
        } else {
            EXPECT_LT(at.y, -1.0f);
            EXPECT_EQ(Count("capsule:hit:floor"), 0);
        }
        engine::GameObject::Destroy(capsule);
        engine::GameObject::Destroy(floor);
        Steps(1);
        // Counts run over all events recorded so far, so a hit left from one case would be counted
        // in the next.
        events.clear();
    }
}

TEST_F(CapsuleOnBoxTest, ACapsuleWalkingIntoAWallStopsAtItsRadius) {
    StaticBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    StaticBox("wall", {2.5f, 1.0f, 0}, {1, 2, 4});
    engine::GameObject* capsule = Capsule({0, 0.0f, 0});
    auto* body = capsule->GetComponent<engine::Rigidbody>();
    for (int i = 0; i < 90; ++i) {
        // Set again before each step, because the wall takes the sideways speed away. The vertical
        // speed is passed through so that gravity and the floor still govern it.
        body->SetVelocity({2.0f, body->GetVelocity().y, 0});
        Steps(1);
    }
    // The wall's near face is at 2.5 - 0.5 = 2.0, so the capsule's axis should stop at 2.0 - 0.4 =
    // 1.6.
    EXPECT_NEAR(capsule->GetTransform()->GetPosition().x, 2.0f - RADIUS, 0.03f);
    EXPECT_NEAR(capsule->GetTransform()->GetPosition().y, 0.0f, 0.02f);
}

}  // namespace
