/*
 * Builds meshes with MeshBuilder and checks their geometry as plain data, with no renderer
 * involved. ExpectWellFormed holds the rules common to the generated shapes; the parameterised
 * test applies it to a table of shapes and then compares their bounds, and the dome and transform
 * tests apply it again after a matrix has moved the vertices. The merge tests follow vertices,
 * colours and index offsets from the parts into the result. The MeshData tests cover the container
 * itself: what IsValid reports, and how the id and revision behave under edits, copies and
 * assignment.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

namespace {

using engine::Mesh;
using engine::MeshBuilder;

struct Shape {
    std::string name;
    // Kept as a function so that the mesh is built inside the running test, not while the
    // parameter table is being registered.
    std::function<Mesh()> build;
    glm::vec3 min, max;
    bool closed;  // encloses a volume
};

// Each triangle must face along its vertices' normals (clockwise seen from outside in the
// left-handed frame), have an area, and a closed shape's surface must be watertight in positions.
void ExpectWellFormed(const Mesh& mesh, bool closed) {
    std::string problem;
    // This check comes first because the loop below uses the indices to read positions and normals
    // without a range check. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(mesh.IsValid(&problem)) << problem;
    ASSERT_EQ(mesh.Normals().size(), mesh.VertexCount());
    ASSERT_EQ(mesh.SubMeshes().size(), 1u);
    const auto& p = mesh.Positions();
    const auto& n = mesh.Normals();
    const auto& idx = mesh.Indices();
    double signedVolume = 0;
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        const glm::vec3 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
        // The cross product is twice the triangle's area long, so a length of zero means that
        // corners coincide or lie on one line.
        const glm::vec3 face = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(face), 0.0f) << "triangle " << i / 3 << " has no area";
        // The three normals are summed so that the face is compared with their average direction;
        // on a coarse curved surface each one may lean away from the flat face.
        EXPECT_GT(glm::dot(face, n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]]), 0.0f) << "triangle " << i / 3;
        // Sums signed tetrahedra between the origin and each triangle. Corners (1,0,0), (0,1,0),
        // (0,0,1) give 1/6; reversing two of them gives -1/6. For a closed surface the total does
        // not depend on where the origin lies, so moved meshes can be checked too.
        signedVolume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    for (const glm::vec3& normal : n) EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
    // Outward-facing triangles of a closed surface enclose a positive volume.
    if (closed) {
        EXPECT_GT(signedVolume, 0.0);
    }
}

class MeshShapes : public testing::TestWithParam<Shape> {};

TEST_P(MeshShapes, AreWellFormedAndFillTheirBounds) {
    const Shape& shape = GetParam();
    const Mesh mesh = shape.build();
    ExpectWellFormed(mesh, shape.closed);
    const engine::Bounds& bounds = mesh.GetBounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.Min()[axis], shape.min[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(bounds.Max()[axis], shape.max[axis], 1e-4f) << "axis " << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapes,
    testing::Values(
        Shape{"RoundedBox", [] { return MeshBuilder::RoundedBox({2, 1, 3}, 0.25f, 2); }, {-1, -0.5f, -1.5f}, {1, 0.5f, 1.5f}, true},
        Shape{"SharpBox", [] { return MeshBuilder::RoundedBox({1, 1, 1}, 0.0f); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        Shape{"Dome", [] { return MeshBuilder::Dome(0.5f, 8, 2); }, {-0.5f, 0, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        Shape{"DomeWithoutBase", [] { return MeshBuilder::Dome(0.5f, 8, 2, false); }, {-0.5f, 0, -0.5f}, {0.5f, 0.5f, 0.5f}, false},
        Shape{"Sphere", [] { return MeshBuilder::Sphere(1.0f, 12, 4); }, {-1, -1, -1}, {1, 1, 1}, true},
        Shape{"Capsule", [] { return MeshBuilder::Capsule(0.5f, 2.0f); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        Shape{"Cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 12); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        Shape{"Cone", [] { return MeshBuilder::Cone(1.0f, 2.0f, 12); }, {-1, 0, -1}, {1, 2, 1}, true},
        Shape{"Torus", [] { return MeshBuilder::Torus(1.0f, 0.25f, 16, 8); }, {-1.25f, -0.25f, -1.25f}, {1.25f, 0.25f, 1.25f}, true},
        Shape{"Plane", [] { return MeshBuilder::Plane(2.0f, 4.0f, 3); }, {-1, 0, -2}, {1, 0, 2}, false}),
    [](const testing::TestParamInfo<Shape>& info) { return info.param.name; });

TEST(MeshBuilder, TheBubbleDomeIsLowPolyAndStandsOnItsBase) {
    const Mesh dome = MeshBuilder::Dome();
    EXPECT_LT(dome.TriangleCount(), 50u);
    EXPECT_GE(dome.TriangleCount(), 24u);
    EXPECT_FLOAT_EQ(dome.GetBounds().Min().y, 0.0f);
    // Sinking the dome to a fifth of its height keeps its base on the ground.
    const Mesh sunk = MeshBuilder::Transformed(dome, glm::scale(glm::mat4(1.0f), {1, 0.2f, 1}));
    EXPECT_FLOAT_EQ(sunk.GetBounds().Min().y, 0.0f);
    // The default dome is 0.5 high, and 0.5 * 0.2 = 0.1.
    EXPECT_NEAR(sunk.GetBounds().Max().y, 0.1f, 1e-5f);
    ExpectWellFormed(sunk, true);
}

// Mirroring one axis gives the matrix a negative determinant, which turns every triangle's winding
// around. Transformed has to reverse the index order in that case, or the face and volume checks
// fail.
TEST(MeshBuilder, TransformKeepsFrontFacesOutsideEvenWhenMirrored) {
    const Mesh box = MeshBuilder::RoundedBox({1, 1, 1}, 0.1f, 1);
    const Mesh mirrored = MeshBuilder::Transformed(box, glm::scale(glm::mat4(1.0f), {-1, 1, 1}));
    ExpectWellFormed(mirrored, true);
    // The matrix rotates first and translates second, so the box turns about its own centre and
    // that centre ends at x = 3.
    const Mesh moved = MeshBuilder::Transformed(
        box, glm::rotate(glm::translate(glm::mat4(1.0f), {3, 0, 0}), 0.7f, glm::vec3(0, 1, 0)));
    ExpectWellFormed(moved, true);
    EXPECT_GT(moved.GetBounds().center.x, 2.9f);
}

TEST(MeshBuilder, MergeJoinsPartsAsOneOrAsSubMeshes) {
    const Mesh body = MeshBuilder::Capsule();
    const Mesh eye = MeshBuilder::Colored(MeshBuilder::Sphere(0.1f), {0, 0, 0, 1});

    const Mesh joined = MeshBuilder::Merge({&body, &eye});
    EXPECT_EQ(joined.VertexCount(), body.VertexCount() + eye.VertexCount());
    EXPECT_EQ(joined.TriangleCount(), body.TriangleCount() + eye.TriangleCount());
    ASSERT_EQ(joined.SubMeshes().size(), 1u);
    // The body had no colours: it is filled in white, the eye keeps black.
    ASSERT_EQ(joined.Colors().size(), joined.VertexCount());
    EXPECT_EQ(joined.Colors().front(), engine::Color::White());
    EXPECT_EQ(joined.Colors().back(), engine::Color::Black());
    EXPECT_TRUE(joined.IsValid());

    const Mesh parts = MeshBuilder::Merge({&body, &eye}, true);
    ASSERT_EQ(parts.SubMeshes().size(), 2u);
    EXPECT_EQ(parts.SubMeshTriangleCount(0), body.TriangleCount());
    EXPECT_EQ(parts.SubMeshTriangleCount(1), eye.TriangleCount());
    // indexStart counts indices, not triangles, so the second part starts right after all of the
    // body's indices.
    EXPECT_EQ(parts.SubMeshes()[1].indexStart, body.Indices().size());
    // Indices of the second part point past the first part's vertices.
    EXPECT_EQ(parts.Indices()[parts.SubMeshes()[1].indexStart], eye.Indices()[0] + body.VertexCount());
}

TEST(MeshData, ValidityNamesTheFirstDisagreement) {
    Mesh mesh("broken");
    mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetIndices({0, 1, 2});
    std::string problem;
    EXPECT_TRUE(mesh.IsValid(&problem));

    // Having no normals at all was valid above; once some are set, their number must match the
    // vertices.
    mesh.SetNormals({{0, 0, 1}});
    EXPECT_FALSE(mesh.IsValid(&problem));
    EXPECT_EQ(problem, "1 normals for 3 vertices");
    mesh.RecalculateNormals();
    EXPECT_TRUE(mesh.IsValid());

    // With three vertices the highest usable index is 2, so 3 is the smallest value that must be
    // refused.
    mesh.SetIndices({0, 1, 3});
    EXPECT_FALSE(mesh.IsValid(&problem));
    EXPECT_EQ(problem, "index 3 outside 3 vertices");
}

TEST(MeshData, ChangesBumpTheRevisionAndCopiesAreNewMeshes) {
    Mesh mesh = MeshBuilder::Plane();
    const auto revision = mesh.Revision();
    mesh.SetColors(std::vector<engine::Color>(mesh.VertexCount(), engine::Color::White()));
    EXPECT_GT(mesh.Revision(), revision);

    const Mesh copy(mesh);
    EXPECT_NE(copy.Id(), mesh.Id());
    const auto id = mesh.Id();
    // Assignment replaces the contents but the target keeps its own id, unlike the copy
    // constructor, which gives the new object another one.
    mesh = MeshBuilder::Dome();
    EXPECT_EQ(mesh.Id(), id);
    EXPECT_EQ(mesh.TriangleCount(), MeshBuilder::Dome().TriangleCount());
}

}  // namespace
