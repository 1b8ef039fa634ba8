/*
 * Turns a collider's description into a Bullet shape at a given world scale, and measures the
 * volume of such shapes. Build picks the shape class by the collider's type and replaces whatever
 * shape the proxy held. Shapes are made around their own origin, so the offset from LocalCenter
 * has to be applied when they are placed. Mesh colliders also leave their arrays and triangle tree
 * in the proxy, because the scaled shape only points into them.
 */
#include "engine/physics/internal/ShapeBuilder.h"

#include <numbers>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderProxy.h"

namespace engine {
namespace {

// Bullet takes the length between the cap centres, so the caps add a radius at each end: radius
// 0.5 and length 2 stand 3 tall.
std::unique_ptr<btCollisionShape> CapsuleShape(const CapsuleCollider& capsule, const glm::vec3& scale) {
    const float radius = capsule.ScaledRadius(scale);
    const float length = capsule.ScaledCylinderLength(scale);
    switch (capsule.GetDirection()) {
        case CapsuleCollider::Direction::X: return std::make_unique<btCapsuleShapeX>(radius, length);
        case CapsuleCollider::Direction::Y: return std::make_unique<btCapsuleShape>(radius, length);
        case CapsuleCollider::Direction::Z: return std::make_unique<btCapsuleShapeZ>(radius, length);
    }
    return nullptr;
}

// The scaled shape points at the tree, the tree at the vertex array object, and that at the
// proxy's plain arrays, none owning the next. Teardown therefore starts at the shape, and the
// plain arrays must not change while a tree stands on them.
void BuildMesh(ColliderProxy& proxy, const MeshCollider& mesh, const glm::vec3& scale, bool meshChanged) {
    proxy.shape.reset();
    // A mere scale change skips this and keeps the tree; a collider that lost its mesh gives the
    // tree up.
    if (meshChanged || !mesh.HasMesh()) {
        proxy.meshTree.reset();
        proxy.meshData.reset();
    }
    if (!mesh.HasMesh()) return;
    if (!proxy.meshTree) {
        proxy.meshIndices.assign(mesh.GetIndices().begin(), mesh.GetIndices().end());
        proxy.meshVertices.clear();
        proxy.meshVertices.reserve(mesh.GetVertices().size() * 3);
        for (const glm::vec3& vertex : mesh.GetVertices()) proxy.meshVertices.insert(proxy.meshVertices.end(), {vertex.x, vertex.y, vertex.z});
        proxy.meshData = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(proxy.meshIndices.size() / 3), proxy.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(mesh.GetVertices().size()), proxy.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
        proxy.meshTree = std::make_unique<btBvhTriangleMeshShape>(proxy.meshData.get(), true);
    }
    // Mirroring is dropped: a scale of (-2, 1, 1) collides as (2, 1, 1).
    proxy.shape = std::make_unique<btScaledBvhTriangleMeshShape>(proxy.meshTree.get(), ToBullet(glm::abs(scale)));
}

}  // namespace

// Needs `proxy.collider` to be set. Only meshes look at `meshChanged`; the other types are made
// anew on each call.
void ShapeBuilder::Build(ColliderProxy& proxy, const glm::vec3& scale, bool meshChanged) {
    const Collider& collider = *proxy.collider;
    switch (collider.GetShapeType()) {
        case Collider::ShapeType::Box:
            proxy.shape = std::make_unique<btBoxShape>(
                ToBullet(static_cast<const BoxCollider&>(collider).ScaledHalfExtents(scale)));
            break;
        case Collider::ShapeType::Sphere:
            proxy.shape = std::make_unique<btSphereShape>(static_cast<const SphereCollider&>(collider).ScaledRadius(scale));
            break;
        case Collider::ShapeType::Capsule:
            proxy.shape = CapsuleShape(static_cast<const CapsuleCollider&>(collider), scale);
            break;
        case Collider::ShapeType::Cylinder:
            proxy.shape = std::make_unique<btCylinderShape>(
                ToBullet(static_cast<const CylinderCollider&>(collider).ScaledHalfExtents(scale)));
            break;
        case Collider::ShapeType::Mesh:
            BuildMesh(proxy, static_cast<const MeshCollider&>(collider), scale, meshChanged);
            break;
    }
}

// The centre comes back as the collider stores it, with no scale applied. Meshes have no offset of
// their own.
glm::vec3 ShapeBuilder::LocalCenter(const Collider& collider) {
    switch (collider.GetShapeType()) {
        case Collider::ShapeType::Box: return static_cast<const BoxCollider&>(collider).GetCenter();
        case Collider::ShapeType::Sphere: return static_cast<const SphereCollider&>(collider).GetCenter();
        case Collider::ShapeType::Capsule: return static_cast<const CapsuleCollider&>(collider).GetCenter();
        case Collider::ShapeType::Cylinder: return static_cast<const CylinderCollider&>(collider).GetCenter();
        case Collider::ShapeType::Mesh: return glm::vec3(0.0f);
    }
    return glm::vec3(0.0f);
}

float ShapeBuilder::Volume(const btCollisionShape& shape) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // Bullet keeps a box's extents less the collision margin, so the getter that adds it
            // back gives the full size: halves of (1, 2, 3) make 48.
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return 8.0f * half.x() * half.y() * half.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.0f / 3.0f * pi * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const float r = capsule.getRadius();
            // The straight part plus both caps as one sphere: radius 0.5 and half height 1 give
            // 1.57 + 0.52 = 2.09.
            return pi * r * r * (2.0f * capsule.getHalfHeight()) + 4.0f / 3.0f * pi * r * r * r;
        }
        case CYLINDER_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btCylinderShape&>(shape).getHalfExtentsWithMargin();
            // Takes y as the long axis, as in the plain btCylinderShape that Build makes.
            return pi * half.x() * half.z() * 2.0f * half.y();
        }
        default:
            // A mesh's scaled shape ends up here and so adds nothing to a sum of volumes.
            return 0.0f;
    }
}

}  // namespace engine
