#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

template <class F>
void ForEachGroupAbove(const Transform& node, F&& visit) {
    for (const Transform* t = &node; t != nullptr; t = t->GetParent()) {
        for (CanvasGroup* group : t->GetGameObject()->GetComponents<CanvasGroup>()) {
            if (group->IsEnabled()) visit(*group);
        }
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const Transform& node) {
    float alpha = 1.0f;
    ForEachGroupAbove(node, [&](const CanvasGroup& group) { alpha *= std::clamp(group.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::InteractableAt(const Transform& node) {
    bool interactable = true;
    ForEachGroupAbove(node, [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const Transform& node) {
    bool blocks = true;
    ForEachGroupAbove(node, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
