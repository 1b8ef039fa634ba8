#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Transform;
struct BodyProxy;

// The scene's record of one enabled collider and of what its Bullet side was built from.
//
// A solid collider of a body is a child shape of the body's compound (`childIndex`), or the
// body's shape itself when it is the only one (see BodyProxy); every other
// collider has a collision object of its own (`object`): static ones stand still until their
// transform moves, triggers of a body follow it. Static sphere triggers have neither: they stand in
// the scene's trigger field (`fieldIndex`).
struct ColliderProxy {
    // Tags of the Bullet objects' user index, telling which record the user pointer is.
    static constexpr int BODY_TAG = 1;
    static constexpr int COLLIDER_TAG = 2;

    // First, together: what the sync before each step reads of every collider.
    std::uint64_t id = 0;
    Collider* collider = nullptr;
    // The collider's object and transform, which stay the collider's for its life.
    const GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // The transform's version at the last sync (0: never synced).
    std::uint64_t transformVersion = 0;
    int layer = 0;

    // The body it belongs to (a solid child or a following trigger), or null.
    BodyProxy* body = nullptr;

    // Declared in dependency order, so that each goes before what it refers to.
    // Meshes: a copy of the triangles and their tree, built once per mesh; `shape` scales them.
    std::vector<int> meshIndices;
    std::vector<btScalar> meshVertices;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::unique_ptr<btBvhTriangleMeshShape> meshTree;
    // Null when there is nothing to collide with (a mesh collider without a mesh).
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    int childIndex = -1;
    int fieldIndex = -1;

    // What the Bullet side reflects: the transform's matrix and world scale, the placement
    // relative to the body (solids), the layer and the place in the hierarchy.
    glm::mat4 matrix{0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool trigger = false;
    Transform* parent = nullptr;
    Transform* root = nullptr;

    // A trigger of a body on a child of the body's own transform follows the body's matrix: its
    // transform's local placement as last read, and the collider's centre under the body's
    // transform that it makes. `mounted` is false until it is first read.
    bool mounted = false;
    glm::vec3 mountPosition{0.0f};
    glm::quat mountRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 mountScale{1.0f};
    glm::vec3 mountPoint{0.0f};

    // The pairs this collider is in, as the contact tracker finds them: the other collider and
    // the pair's slot.
    struct ContactLink {
        const ColliderProxy* other;
        std::uint32_t slot;
        bool trigger;
        friend bool operator==(const ContactLink&, const ContactLink&) = default;
    };
    std::vector<ContactLink> contactLinks;

    // The collider a Bullet object stands for: a standalone collider's own record, the child
    // `childIndex` of a body's compound, or a body's only solid. Null for anything else.
    static ColliderProxy* Resolve(const btCollisionObject* object, int childIndex);
};

}  // namespace engine
