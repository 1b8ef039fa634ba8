#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

// Shapes made in code, low-poly on purpose: software rendering pays per vertex. Every shape has
// smooth normals on its curved faces, flat normals on its flat ones, uvs, and a single sub-mesh.
// Round shapes turn about the y axis; `segments` counts the steps around it, `rings` the steps
// from the equator to a pole.
class MeshBuilder {
public:
    // A box of `size` centred on the origin whose edges are rounded with `radius` in `segments`
    // steps. A radius of 0 gives a sharp box of 12 triangles.
    static Mesh RoundedBox(const glm::vec3& size, float radius, int segments = 2);
    // A hemisphere standing on its flat base at y = 0, top at y = radius: 40 triangles by
    // default, 30 without the base (for a dome only ever seen from above, standing on something).
    static Mesh Dome(float radius = 0.5f, int segments = 10, int rings = 2, bool base = true);
    static Mesh Sphere(float radius = 0.5f, int segments = 12, int rings = 4);
    // Total height including both caps, centred on the origin, along y.
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int rings = 3);
    // Centred on the origin, along y, with flat caps.
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 12);
    // Base at y = 0, apex at y = height.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 12);
    // A ring in the xz plane around the origin.
    static Mesh Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int segments = 16, int sides = 8);
    // A quad in the xz plane facing +y, split into `subdivisions` squares per side.
    static Mesh Plane(float width = 1.0f, float depth = 1.0f, int subdivisions = 1);

    // The mesh with every vertex moved by `matrix`; normals follow its inverse transpose, and a
    // mirroring matrix flips the triangles so that front faces stay outside.
    static Mesh Transformed(const Mesh& mesh, const glm::mat4& matrix);
    // One mesh of all parts, in order. With asSubMeshes every part becomes its own sub-mesh (one
    // material each), otherwise the result has one sub-mesh. Attributes that only some parts have
    // are filled in (white colours, zero uvs, recomputed normals for parts without them).
    static Mesh Merge(const std::vector<const Mesh*>& parts, bool asSubMeshes = false);
    // The mesh with every vertex coloured `color` (which tints the material's colour).
    static Mesh Colored(const Mesh& mesh, const Color& color);
};

}  // namespace engine
