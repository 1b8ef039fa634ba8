/*
 * Finds a root object by comparing exact names in root order; children are not searched, and no
 * match gives nullptr.
 */
#include "engine/core/World.h"

#include "engine/core/Transform.h"

namespace engine {

GameObject* World::FindRoot(const std::string& name) const {
    for (Transform* root : _roots) {
        if (root->GetGameObject()->GetName() == name) return root->GetGameObject();
    }
    return nullptr;
}

}  // namespace engine
