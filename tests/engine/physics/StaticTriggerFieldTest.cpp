#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/internal/ColliderProxy.h"
#include "engine/physics/internal/StaticTriggerField.h"

namespace {

using engine::ColliderProxy;
using engine::LayerMask;
using engine::StaticTriggerField;

// A field of spheres with plain proxies (ids 1, 2, ...) standing for their colliders.
class StaticTriggerFieldTest : public testing::Test {
protected:
    ColliderProxy& Sphere(const glm::vec3& center, float radius, int layer = 0) {
        ColliderProxy& proxy = proxies.emplace_back();
        proxy.id = proxies.size();
        proxy.layer = layer;
        field.Add(proxy, center, radius);
        return proxy;
    }

    std::vector<std::uint64_t> Found(const btCollisionShape& shape, const btTransform& pose,
                                     std::uint32_t mask = LayerMask::ALL) const {
        std::vector<ColliderProxy*> found;
        field.Overlapping(shape, pose, mask, found);
        std::vector<std::uint64_t> ids;
        for (const ColliderProxy* proxy : found) ids.push_back(proxy->id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    static btTransform At(const btVector3& origin, const btQuaternion& turn = btQuaternion::getIdentity()) {
        return btTransform(turn, origin);
    }

    std::deque<ColliderProxy> proxies;
    StaticTriggerField field{1.0f};
};

TEST_F(StaticTriggerFieldTest, EachShapeFindsTheSphereItTouchesAndNotTheOneJustBeyond) {
    // A sphere of radius 0.5 at the origin; each probe stands along +x at the distance where it
    // touches it exactly (found), then 1 mm further (not found).
    Sphere({0, 0, 0}, 0.5f);
    const btQuaternion upright = btQuaternion::getIdentity();
    const btQuaternion lying(btVector3(0, 0, 1), SIMD_HALF_PI);  // turns y onto -x
    const btQuaternion diagonal(btVector3(0, 1, 0), SIMD_PI / 4);
    struct Case {
        const char* name;
        std::unique_ptr<btCollisionShape> shape;
        btQuaternion turn;
        float touching;  // x of the probe's centre where it meets the sphere
    };
    std::vector<Case> cases;
    cases.push_back({"sphere", std::make_unique<btSphereShape>(0.25f), upright, 0.75f});
    // Its side faces the sphere: radius 0.2.
    cases.push_back({"upright capsule", std::make_unique<btCapsuleShape>(0.2f, 2.0f), upright, 0.7f});
    // Lying along x: the end of its segment (half height 1) plus radius 0.2.
    cases.push_back({"lying capsule", std::make_unique<btCapsuleShape>(0.2f, 2.0f), lying, 1.7f});
    cases.push_back({"capsule along z", std::make_unique<btCapsuleShapeZ>(0.2f, 2.0f), upright, 0.7f});
    cases.push_back({"box", std::make_unique<btBoxShape>(btVector3(0.3f, 1, 1)), upright, 0.8f});
    // Turned 45 degrees: its edge points at the sphere, sqrt(2) * 0.3 from its centre.
    cases.push_back({"turned box", std::make_unique<btBoxShape>(btVector3(0.3f, 1, 0.3f)), diagonal,
                     0.5f + 0.3f * std::sqrt(2.0f)});
    cases.push_back({"upright cylinder", std::make_unique<btCylinderShape>(btVector3(0.4f, 1, 0.4f)), upright, 0.9f});
    // Along x: its flat end (half height 0.6) faces the sphere.
    cases.push_back({"cylinder along x", std::make_unique<btCylinderShapeX>(btVector3(0.6f, 0.4f, 0.4f)), upright, 1.1f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Found(*c.shape, At(btVector3(c.touching - 1e-4f, 0, 0), c.turn)), std::vector<std::uint64_t>{1});
        EXPECT_TRUE(Found(*c.shape, At(btVector3(c.touching + 1e-3f, 0, 0), c.turn)).empty());
    }
}

TEST_F(StaticTriggerFieldTest, ABoxCornerMissesWhatItsFacesWouldReach) {
    // A sphere off the box's corner: inside the box's bounds grown by its radius, yet apart.
    Sphere({0.9f, 0.9f, 0.9f}, 0.45f);
    const btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(Found(box, At(btVector3(0, 0, 0))).empty()) << "the corner is 0.69 from the centre, past 0.45";
    Sphere({0.9f, 0.2f, 0.2f}, 0.45f);
    EXPECT_EQ(Found(box, At(btVector3(0, 0, 0))), std::vector<std::uint64_t>{2});
}

TEST_F(StaticTriggerFieldTest, SpheresAnywhereAreFoundOnceEachWhateverTheirSize) {
    // Spheres far apart (the grid grows to each), one much larger than a cell (filed in many),
    // and one so far out that no grid reaches it (kept apart).
    Sphere({0, 0, 0}, 0.3f);
    Sphere({250, 0, -180}, 0.3f);
    Sphere({-40, 0, 60}, 6.0f);
    Sphere({5e6f, 0, 5e6f}, 0.3f);
    const btSphereShape probe(0.5f);
    EXPECT_EQ(Found(probe, At(btVector3(0, 0, 0.7f))), std::vector<std::uint64_t>{1});
    EXPECT_EQ(Found(probe, At(btVector3(250, 0, -180.5f))), std::vector<std::uint64_t>{2});
    EXPECT_EQ(Found(probe, At(btVector3(-35, 0, 62))), std::vector<std::uint64_t>{3});
    EXPECT_EQ(Found(probe, At(btVector3(5e6f, 0.5f, 5e6f))), std::vector<std::uint64_t>{4});
    const btBoxShape slab(btVector3(8, 1, 8));
    EXPECT_EQ(Found(slab, At(btVector3(-40, 0, 60))), std::vector<std::uint64_t>{3}) << "once, from many cells";
    EXPECT_TRUE(Found(probe, At(btVector3(10, 0, 10))).empty());
}

TEST_F(StaticTriggerFieldTest, ASphereReachingIntoTheNextCellIsFoundFromThere) {
    // The sphere's centre lies in cell (0, 0); each probe lies wholly in a neighbour it reaches into.
    Sphere({0.9f, 0, 0.1f}, 0.5f);
    const btSphereShape probe(0.2f);
    EXPECT_EQ(Found(probe, At(btVector3(1.55f, 0, 0.1f))), std::vector<std::uint64_t>{1});
    EXPECT_EQ(Found(probe, At(btVector3(0.9f, 0, -0.45f))), std::vector<std::uint64_t>{1});
    EXPECT_TRUE(Found(probe, At(btVector3(1.65f, 0, 0.1f))).empty()) << "just beyond";
}

TEST_F(StaticTriggerFieldTest, RemovedAndMovedSpheresAreFoundOnlyWhereTheyStandNow) {
    ColliderProxy& a = Sphere({0, 0, 0}, 0.5f);
    ColliderProxy& b = Sphere({3, 0, 0}, 0.5f);
    const btSphereShape probe(0.1f);
    field.Place(a, {40, 0, 40}, 0.5f);
    EXPECT_TRUE(Found(probe, At(btVector3(0, 0, 0))).empty());
    EXPECT_EQ(Found(probe, At(btVector3(40, 0, 40))), std::vector<std::uint64_t>{1});
    field.Remove(b);
    EXPECT_EQ(b.fieldIndex, -1);
    EXPECT_TRUE(Found(probe, At(btVector3(3, 0, 0))).empty());
    EXPECT_EQ(field.Count(), 1u);
    field.Remove(a);
    EXPECT_EQ(field.Count(), 0u);
    EXPECT_EQ(field.Layers(), 0u);
    Sphere({-7, 0, 2}, 0.5f);
    EXPECT_EQ(Found(probe, At(btVector3(-7, 0, 2))), std::vector<std::uint64_t>{3}) << "an emptied field fills again";
}

TEST_F(StaticTriggerFieldTest, OnlyTheLayersOfTheMaskAreFound) {
    Sphere({0, 0, 0}, 0.5f, 4);
    Sphere({0, 0.2f, 0}, 0.5f, 9);
    EXPECT_EQ(field.Layers(), LayerMask::Of(4) | LayerMask::Of(9));
    const btSphereShape probe(0.5f);
    EXPECT_EQ(Found(probe, At(btVector3(0, 0, 0)), LayerMask::Of(9)), std::vector<std::uint64_t>{2});
    EXPECT_TRUE(Found(probe, At(btVector3(0, 0, 0)), LayerMask::Of(5)).empty());
}

TEST_F(StaticTriggerFieldTest, RaysEnterSpheresFromOutsideOnly) {
    Sphere({5, 0, 0}, 1.0f);
    Sphere({5, 3, 0}, 1.0f);
    std::vector<StaticTriggerField::RayHit> hits;
    field.Raycast({0, 0, 0}, {10, 0, 0}, LayerMask::ALL, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].fraction, 0.4f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-6f);
    EXPECT_NEAR(glm::length(hits[0].normal), 1.0f, 1e-6f);
    hits.clear();
    field.Raycast({5, 0, 0}, {5, 10, 0}, LayerMask::ALL, hits);
    ASSERT_EQ(hits.size(), 1u) << "not the sphere it starts in";
    EXPECT_EQ(hits[0].proxy->id, 2u);
    EXPECT_FLOAT_EQ(hits[0].fraction, 0.2f);
    hits.clear();
    field.Raycast({0, 0, 0}, {3.5f, 0, 0}, LayerMask::ALL, hits);
    EXPECT_TRUE(hits.empty()) << "too short";
}

}  // namespace
