#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/navigation/NavMesh.h"
#include "NavigationFixture.h"

namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

constexpr int WALKABLE = 1 << NavMesh::WALKABLE_AREA;
constexpr int JUMP = 1 << NavMesh::JUMP_AREA;

class NavMeshBuildTest : public testing_support::NavigationFixture {
protected:
    // A walkable floor x, z in [-5, 5] with a Jump strip x in [5, 9] beside it, a "Not Walkable"
    // block in the middle of the floor and a walkable island x in [20, 24] beyond a gap.
    engine::NavMeshSurface* Arena() {
        return Platform({Floor(5, 5), Floor(2, 5, 7, 0, NavMesh::JUMP_AREA),
                         {{0, 0.5f, 0}, {2, 1, 2}, NavMesh::NOT_WALKABLE_AREA}, Floor(2, 5, 22, 0)});
    }
};

TEST_F(NavMeshBuildTest, SamplePositionFindsTheNearestPointInTheMaskWithinTheRadius) {
    ASSERT_TRUE(Arena()->HasNavMesh());
    struct Case {
        const char* name;
        glm::vec3 point;
        float maxDistance;
        int mask;
        bool found;
        int hitMask;
    };
    const Case cases[] = {
        {"above the floor", {-3, 0.5f, -3}, 1.0f, NavMesh::ALL_AREAS, true, WALKABLE},
        {"on the jump strip", {7, 0, 0}, 1.0f, NavMesh::ALL_AREAS, true, JUMP},
        {"jump strip, walkable only, near the floor", {6, 0, 0}, 2.0f, WALKABLE, true, WALKABLE},
        {"jump strip, walkable only, out of reach", {7.5f, 0, 0}, 1.0f, WALKABLE, false, 0},
        {"jump strip, jump only", {7, 0, 0}, 1.0f, JUMP, true, JUMP},
        {"inside the blocked square", {0, 0, 0}, 0.5f, NavMesh::ALL_AREAS, false, 0},
        {"blocked square, wide radius", {0, 0, 0}, 3.0f, NavMesh::ALL_AREAS, true, WALKABLE},
        {"high above", {-3, 5, -3}, 1.0f, NavMesh::ALL_AREAS, false, 0},
        {"in the gap", {14.5f, 0, 0}, 2.0f, NavMesh::ALL_AREAS, false, 0},
        {"no area at all", {-3, 0, -3}, 1.0f, 0, false, 0},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, c.mask), c.found) << c.name;
        EXPECT_EQ(hit.hit, c.found) << c.name;
        if (!c.found) continue;
        EXPECT_EQ(hit.mask, c.hitMask) << c.name;
        EXPECT_LE(hit.distance, c.maxDistance) << c.name;
        EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-4f) << c.name;
        EXPECT_NEAR(hit.position.y, 0.0f, 0.01f) << c.name;
    }
    // The floor is eroded by the agent radius around the block: the nearest point lies on that
    // border, about 1 + 0.5 from the centre.
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 3.0f, NavMesh::ALL_AREAS));
    EXPECT_NEAR(hit.distance, 1.5f, 0.05f);
}

TEST_F(NavMeshBuildTest, MeshSourcesAreWalkableOnTheirFrontFacesOnly) {
    // A 4 x 4 quad at y = 0 whose triangles face up, the same quad facing down, and the upward
    // one under a mirroring scale.
    const std::vector<glm::vec3> quad = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}};
    const std::vector<std::uint32_t> up = {0, 1, 2, 0, 2, 3};
    const std::vector<std::uint32_t> down = {0, 2, 1, 0, 3, 2};
    struct Case {
        const char* name;
        const std::vector<std::uint32_t>& indices;
        glm::vec3 scale;
        bool walkable;
    };
    const Case cases[] = {
        {"facing up", up, {1, 1, 1}, true},
        {"facing down", down, {1, 1, 1}, false},
        {"facing up, mirrored", up, {-1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        engine::GameObject* root = engine::GameObject::Create("Quad");
        root->GetTransform()->SetLocalScale(c.scale);
        auto* source = root->AddComponent<engine::NavMeshSource>();
        source->SetMesh(quad, c.indices);
        auto* surface = root->AddComponent<engine::NavMeshSurface>();
        EXPECT_EQ(surface->BuildNavMesh(), c.walkable) << c.name;
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition({0, 0.2f, 0}, hit, 0.5f, NavMesh::ALL_AREAS), c.walkable) << c.name;
        engine::GameObject::DestroyImmediate(root);
    }
}

TEST_F(NavMeshBuildTest, BadSourcesAndEmptyBuildsAreReportedAndLeaveNoMesh) {
    engine::GameObject* root = engine::GameObject::Create("Broken");
    auto* surface = root->AddComponent<engine::NavMeshSurface>();
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_EQ(Logs().CountContaining("no source geometry"), 1);

    auto* source = root->AddComponent<engine::NavMeshSource>();
    source->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_EQ(Logs().CountContaining("indices outside its 2 vertices"), 1);

    source->SetArea(40);
    EXPECT_EQ(source->GetArea(), 0);
    EXPECT_EQ(Logs().CountContaining("area 40 is outside 0..31"), 1);

    // A box too small for the agent to stand on.
    source->SetBox({0, -0.5f, 0}, {0.6f, 1, 0.6f});
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_EQ(Logs().CountContaining("nothing walkable"), 1);
    EXPECT_EQ(Navigation().GetNavMesh(), nullptr);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f, NavMesh::ALL_AREAS));
}

TEST_F(NavMeshBuildTest, RebuildingReplacesTheMeshAndTheLastSurfaceIsTheOneInUse) {
    engine::NavMeshSurface* first = Platform({Floor(3, 3)}, "First");
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::ALL_AREAS));

    // Move the floor and rebuild: the old place is gone.
    first->GetTransform()->GetChild(0)->SetPosition({10, 0, 0});
    ASSERT_TRUE(first->BuildNavMesh());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::ALL_AREAS));
    EXPECT_TRUE(NavMesh::SamplePosition({10, 0, 0}, hit, 0.5f, NavMesh::ALL_AREAS));

    engine::NavMeshSurface* second = Platform({Floor(3, 3, -10)}, "Second");
    EXPECT_TRUE(NavMesh::SamplePosition({-10, 0, 0}, hit, 0.5f, NavMesh::ALL_AREAS));
    EXPECT_FALSE(NavMesh::SamplePosition({10, 0, 0}, hit, 0.5f, NavMesh::ALL_AREAS));

    // Disabling the second hands back to the first; enabling it takes over again.
    second->SetEnabled(false);
    EXPECT_TRUE(NavMesh::SamplePosition({10, 0, 0}, hit, 0.5f, NavMesh::ALL_AREAS));
    second->SetEnabled(true);
    EXPECT_TRUE(NavMesh::SamplePosition({-10, 0, 0}, hit, 0.5f, NavMesh::ALL_AREAS));
    second->RemoveData();
    first->RemoveData();
    EXPECT_EQ(Navigation().GetNavMesh(), nullptr);
}

TEST_F(NavMeshBuildTest, CalculatePathReportsCompletePartialAndInvalidPaths) {
    Arena();
    struct Case {
        const char* name;
        glm::vec3 source;
        glm::vec3 target;
        int mask;
        NavMeshPathStatus status;
    };
    const Case cases[] = {
        {"around the block", {-3, 0, 0}, {3, 0, 0}, NavMesh::ALL_AREAS, NavMeshPathStatus::PathComplete},
        {"onto the jump strip", {-3, 0, 0}, {7, 0, 0}, NavMesh::ALL_AREAS, NavMeshPathStatus::PathComplete},
        {"jump strip excluded", {-3, 0, 0}, {7, 0, 0}, WALKABLE, NavMeshPathStatus::PathPartial},
        {"across the gap", {-3, 0, 0}, {22, 0, 0}, NavMesh::ALL_AREAS, NavMeshPathStatus::PathPartial},
        {"into the void", {-3, 0, 0}, {-3, 0, -30}, NavMesh::ALL_AREAS, NavMeshPathStatus::PathPartial},
        {"from off the mesh", {-3, 0, -30}, {3, 0, 0}, NavMesh::ALL_AREAS, NavMeshPathStatus::PathInvalid},
    };
    for (const Case& c : cases) {
        NavMeshPath path;
        EXPECT_EQ(NavMesh::CalculatePath(c.source, c.target, c.mask, path),
                  c.status != NavMeshPathStatus::PathInvalid)
            << c.name;
        EXPECT_EQ(path.GetStatus(), c.status) << c.name;
        if (c.status == NavMeshPathStatus::PathInvalid) {
            EXPECT_TRUE(path.GetCorners().empty()) << c.name;
            continue;
        }
        ASSERT_GE(path.GetCorners().size(), 2u) << c.name;
        EXPECT_NEAR(glm::distance(path.GetCorners().front(), c.source), 0.0f, 0.1f) << c.name;
        if (c.status == NavMeshPathStatus::PathComplete) {
            EXPECT_NEAR(glm::distance(path.GetCorners().back(), c.target), 0.0f, 0.1f) << c.name;
        }
    }
    // The block forces a detour; a partial path ends at the reachable point nearest the target.
    NavMeshPath path;
    NavMesh::CalculatePath({-3, 0, 0}, {3, 0, 0}, NavMesh::ALL_AREAS, path);
    EXPECT_GE(path.GetCorners().size(), 3u);
    NavMesh::CalculatePath({-3, 0, 0}, {-3, 0, -30}, NavMesh::ALL_AREAS, path);
    EXPECT_NEAR(path.GetCorners().back().z, -4.5f, 0.05f);
    NavMesh::CalculatePath({-3, 0, 0}, {7, 0, 0}, WALKABLE, path);
    EXPECT_NEAR(path.GetCorners().back().x, 5.0f, 0.05f);
}

TEST_F(NavMeshBuildTest, RaycastStopsAtTheEdgeAndAtExcludedAreas) {
    Arena();
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::Raycast({-3, 0, -3}, {-3, 0, 3}, hit, NavMesh::ALL_AREAS));
    EXPECT_NEAR(hit.position.z, 3.0f, 1e-3f);

    EXPECT_TRUE(NavMesh::Raycast({-3, 0, 0}, {-3, 0, -10}, hit, NavMesh::ALL_AREAS));
    EXPECT_NEAR(hit.position.z, -4.5f, 0.05f);
    EXPECT_NEAR(hit.normal.z, 1.0f, 0.05f);

    EXPECT_TRUE(NavMesh::Raycast({-3, 0, -3}, {8, 0, -3}, hit, WALKABLE));
    EXPECT_NEAR(hit.position.x, 5.0f, 0.05f);
    EXPECT_FALSE(NavMesh::Raycast({-3, 0, -3}, {8, 0, -3}, hit, NavMesh::ALL_AREAS));

    EXPECT_TRUE(NavMesh::Raycast({-3, 0, -30}, {-3, 0, 0}, hit, NavMesh::ALL_AREAS));
    EXPECT_EQ(hit.distance, 0.0f);
}

TEST(NavMeshAreaTest, AreaNamesMapToTheirTypes) {
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
    EXPECT_EQ(NavMesh::GetAreaFromName("jump"), -1);
}

}  // namespace
