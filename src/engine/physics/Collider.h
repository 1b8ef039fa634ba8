#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Rigidbody;
struct ColliderProxy;

// A collision shape on a game object. A collider belongs to the nearest enabled Rigidbody on its
// object or above it and moves with that body; a collider without a body is static and follows
// its transform when code moves it. Shapes scale with the object's world scale.
//
// A disabled collider, or one on an inactive object, takes no part in physics: no contacts, no
// trigger events, no ray hits. Disabling it during an overlap ends the overlap with an exit to
// both sides; deactivating or destroying its object sends the exit to the other side only.
//
// A trigger collider reports overlaps (OnTriggerEnter/Stay/Exit, to its own object's components
// and to the other side's) instead of colliding. A trigger meets any collider, triggers included,
// as long as at least one side belongs to a body.
class Collider : public Component {
public:
    enum class ShapeType { Box, Sphere, Capsule, Cylinder, Mesh };

    ~Collider() override;

    virtual ShapeType GetShapeType() const = 0;
    // The world-space box around the shape as it stands now.
    virtual Bounds GetBounds() const = 0;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);

    // The body this collider belongs to, or null. Mesh colliders never belong to a body.
    Rigidbody* GetAttachedRigidbody() const;

protected:
    Collider() = default;

    void OnEnable() final;
    void OnDisable() final;

    // Subclasses call this after a change of their shape's description.
    void MarkShapeChanged();

private:
    friend class PhysicsScene;

    ColliderProxy* _proxy = nullptr;
    bool _isTrigger = false;
};

}  // namespace engine
