#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// Calls `visit` for each of `components` that sits on `node` or on one of its ancestors, the
// nearest first. For kinds that keep a list of their instances: walking the ancestors against a
// short list is cheaper than searching each ancestor's components by type.
template <class T, class F>
void ForEachOnNodeOrAbove(const Transform& node, const std::vector<T*>& components, F&& visit) {
    if (components.empty()) return;
    for (const Transform* t = &node; t != nullptr; t = t->GetParent()) {
        const GameObject* object = t->GetGameObject();
        for (T* component : components) {
            if (component->GetGameObject() == object) visit(*component);
        }
    }
}

}  // namespace engine
