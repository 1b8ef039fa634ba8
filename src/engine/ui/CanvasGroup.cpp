/*
 * Combines the enabled groups on a node and its ancestors into one alpha or one yes-or-no answer,
 * walking a shared list that groups join on construction and leave on destruction.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/ForEachOnNodeOrAbove.h"

namespace engine {
namespace {

// Every group in existence, asked for each drawn graphic.
std::vector<CanvasGroup*>& AllGroups() {
    static std::vector<CanvasGroup*> groups;
    return groups;
}

template <class F>
void ForEachGroupAbove(const Transform& node, F&& visit) {
    ForEachOnNodeOrAbove(node, AllGroups(), [&visit](CanvasGroup& group) {
        // A disabled group is passed over, so it neither fades nor blocks what lies below it.
        if (group.IsEnabled()) visit(group);
    });
}

}  // namespace

CanvasGroup::CanvasGroup() { AllGroups().push_back(this); }

CanvasGroup::~CanvasGroup() { std::erase(AllGroups(), this); }

float CanvasGroup::AlphaOf(const Transform& node) {
    float alpha = 1.0f;
    // Each alpha is clamped before multiplying, so a group set to 2 cannot cancel a parent's 0.5;
    // two groups at 0.5 give 0.25.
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
