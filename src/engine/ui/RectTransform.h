#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Transform.h"

namespace engine {

// The transform of a UI node: a rectangle placed by anchors (fractions of the parent's rect), a
// pivot, an anchored position and a size delta, in canvas units. Scale, activity and sibling
// order come from the Transform it is.
class RectTransform : public Transform {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Size of the rectangle given the parent's size.
    glm::vec2 RectSize(const glm::vec2& parentSize) const;
    // The rectangle's size as laid out under its parents (the root's size is its sizeDelta).
    glm::vec2 Size() const;

    // Creates a UI node (a game object with a RectTransform).
    static RectTransform* CreateNode(const std::string& name, Transform* parent = nullptr);
};

}  // namespace engine
