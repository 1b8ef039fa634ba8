/*
 * Finds the collider record behind a Bullet object, reading the user index first because it
 * decides the user pointer's type.
 */
#include "engine/physics/internal/ColliderProxy.h"

#include "engine/physics/internal/BodyProxy.h"

namespace engine {

ColliderProxy* ColliderProxy::Resolve(const btCollisionObject* object, int childIndex) {
    if (object == nullptr) return nullptr;
    switch (object->getUserIndex()) {
        case COLLIDER_TAG:
            return static_cast<ColliderProxy*>(object->getUserPointer());
        case BODY_TAG: {
            auto* body = static_cast<BodyProxy*>(object->getUserPointer());
            // There is no compound here, so `childIndex` is ignored; `solids` must not be empty.
            if (body->direct) return body->solids.front();
            // With two solids, 0 and 1 resolve; -1 and 2 give null.
            if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size())) return nullptr;
            return body->solids[childIndex];
        }
        default:
            return nullptr;
    }
}

}  // namespace engine
