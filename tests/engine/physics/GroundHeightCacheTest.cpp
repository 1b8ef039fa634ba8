/*
 * Checks how the ground height cache answers queries: points close together share one ray, other
 * layers are ignored, and a moved slab makes it look again. RayCount keeps adding up over the life
 * of a cache, so it tells a remembered answer from a fresh ray.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/GroundHeightCache.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace {

using engine::GroundHeightCache;
using engine::LayerMask;
using physics_test::PhysicsFixture;

constexpr int GROUND = 8;

// A 10 x 10 slab whose top is at y = 0, on the ground layer, and a box on another layer above it.
class GroundHeightCacheTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        slab = StaticBox("Slab", {0, -0.5f, 0}, {10, 1, 10});
        slab->SetLayer(GROUND);
        StaticBox("Crate", {3, 1, 3}, {1, 1, 1});
        Steps(1);
    }

    engine::GameObject* slab = nullptr;
    GroundHeightCache cache{LayerMask::Of(GROUND)};
};

TEST_F(GroundHeightCacheTest, AnswersFromOneRayPerCellUntilTheStandingGeometryChanges) {
    // An empty optional must not be dereferenced, so this stops the test before the next line
    // reads the same answer.
    ASSERT_TRUE(cache.HeightBelow({1.0f, 0.7f, 1.0f}).has_value());
    EXPECT_NEAR(*cache.HeightBelow({1.0f, 0.7f, 1.0f}), 0.0f, 1e-4f);
    EXPECT_NEAR(*cache.HeightBelow({1.1f, 0.9f, 1.05f}), 0.0f, 1e-4f) << "the same cell and band";
    EXPECT_EQ(cache.RayCount(), 1u);
    // The crate's top at y = 1.5 lies between this point and the slab, so the answer would be 1.5
    // if the mask were not applied.
    EXPECT_NEAR(*cache.HeightBelow({3.0f, 2.5f, 3.0f}), 0.0f, 1e-4f) << "only the mask's layers are ground";
    EXPECT_EQ(cache.RayCount(), 2u);

    // Code lowers the slab: the next step brings physics up to date, and the cache forgets.
    slab->GetTransform()->SetPosition({0, -1.5f, 0});
    Steps(1);
    // The slab's centre at -1.5 plus half its height of 1 gives -1. The count of 3 then shows a
    // new ray for a cell that had already been answered.
    EXPECT_NEAR(*cache.HeightBelow({1.0f, 0.7f, 1.0f}), -1.0f, 1e-4f);
    EXPECT_EQ(cache.RayCount(), 3u);
}

TEST_F(GroundHeightCacheTest, NoGroundBeyondTheEdgeTooDeepOrAboveThePoint) {
    EXPECT_FALSE(cache.HeightBelow({20.0f, 0.5f, 0.0f}).has_value()) << "beyond the edge";
    GroundHeightCache shallow(LayerMask::Of(GROUND), 0.25f, 1.0f, 0.5f);
    EXPECT_FALSE(shallow.HeightBelow({0.0f, 3.5f, 0.0f}).has_value()) << "deeper than the probe reaches";
    EXPECT_FALSE(cache.HeightBelow({0.0f, -0.3f, 0.0f}).has_value()) << "inside the slab, below its top";
    EXPECT_FALSE(cache.HeightBelow({1e9f, 0.0f, 0.0f}).has_value()) << "far beyond any arena";
}

}  // namespace
