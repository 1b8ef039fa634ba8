/*
 * Ties a collider to the current physics scene: enabling registers it, disabling unregisters it,
 * and changes rebuild it while it has a proxy.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine {

Collider::~Collider() = default;

void Collider::OnEnable() {
    if (PhysicsScene* scene = PhysicsScene::Current()) scene->Register(*this);
}

void Collider::OnDisable() {
    if (PhysicsScene* scene = PhysicsScene::Current()) scene->Unregister(*this);
}

void Collider::SetTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    if (_proxy != nullptr) PhysicsScene::Current()->RebuildCollider(*_proxy, false);
}

// Searches this object first, then its parents, so the nearest active and enabled body wins. Mesh
// colliders give null even below a body.
Rigidbody* Collider::GetAttachedRigidbody() const {
    if (GetShapeType() == ShapeType::Mesh) return nullptr;
    for (const GameObject* object = GetGameObject(); object != nullptr; object = object->ParentObject()) {
        for (Rigidbody* rigidbody : object->GetComponents<Rigidbody>()) {
            if (rigidbody->IsActiveAndEnabled()) return rigidbody;
        }
    }
    return nullptr;
}

void Collider::MarkShapeChanged() {
    // Without a proxy there is nothing to rebuild. Only mesh shapes pass true here.
    if (_proxy != nullptr) PhysicsScene::Current()->RebuildCollider(*_proxy, GetShapeType() == ShapeType::Mesh);
}

}  // namespace engine
