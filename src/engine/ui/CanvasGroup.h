#pragma once

#include "engine/core/Component.h"

namespace engine {

class Transform;

// Fades all UI under its node together and decides whether they take touches. Groups nest: the
// alphas of the enabled groups on a node and its ancestors multiply, and a node takes touches
// (is interactable) only when every enabled group above it allows it. A group whose alpha
// comes to 0 hides its nodes from touches as well as from sight.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    CanvasGroup();
    ~CanvasGroup() override;

    // Alpha of the groups over `node` (its own included), 1 without groups.
    static float AlphaOf(const Transform& node);
    static bool InteractableAt(const Transform& node);
    static bool BlocksRaycastsAt(const Transform& node);
};

}  // namespace engine
