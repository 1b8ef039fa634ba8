#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;

// The transform of a UI node: a rectangle placed by anchors (fractions of the parent's rect), a
// pivot, an anchored position and a size delta, in canvas units (x right, y up, the root
// canvas's bottom-left corner at 0). Scale, activity and sibling order come from the Transform
// it is; the Transform's local position and rotation take no part in layout or hit tests.
class RectTransform : public Transform {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    // Offset of the pivot from the anchor reference point (the point between the anchors
    // that the pivot selects), in the parent's units.
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Where a laid-out node stands: its pivot in canvas units, its accumulated scale and its
    // own (unscaled) size. Layout runs top-down from a root: a root canvas fills the canvas,
    // any other root rect stands at its anchored position with its size delta.
    struct Placement {
        glm::vec2 origin{0.0f};
        glm::vec2 scale{1.0f};
        glm::vec2 size{0.0f};
    };
    Placement PlaceUnder(const Placement& parent, const RectTransform& parentRect) const;
    Placement PlaceAsRoot() const;
    Placement ComputePlacement() const;
    // The rect of a node placed at `placement`, scale applied.
    UIRect RectAt(const Placement& placement) const;

    // Size of the rectangle given the parent's size.
    glm::vec2 RectSize(const glm::vec2& parentSize) const;
    // The rectangle's laid-out size, before scale.
    glm::vec2 Size() const { return ComputePlacement().size; }
    // The rectangle in canvas units, scale applied.
    UIRect GetWorldRect() const { return RectAt(ComputePlacement()); }
    bool Contains(const glm::vec2& canvasPoint) const { return GetWorldRect().Contains(canvasPoint); }

    // The pivot in canvas units. Setting it moves the anchored position; a root canvas and a
    // node under a parent scaled to 0 cannot be moved and are left as they are.
    glm::vec2 GetCanvasPosition() const { return ComputePlacement().origin; }
    void SetCanvasPosition(const glm::vec2& canvasPoint);
    // The same through the screen (pixels, y down), converted by the root canvas.
    void SetScreenPosition(const glm::vec2& screenPixels);

    // A node with an enabled Canvas whose parent is not a rect.
    bool IsRootCanvas() const;
    // The root canvas above (or on) this node; null for a rect outside any canvas.
    Canvas* GetRootCanvas() const;
    bool HasRectParent() const { return ParentRect() != nullptr; }
    const RectTransform* ParentRect() const;

    void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors at the parent's corners with no size delta: the rect fills its parent.
    void Stretch();

    // Creates a UI node (a game object with a RectTransform).
    static RectTransform* CreateNode(const std::string& name, Transform* parent = nullptr);
};

}  // namespace engine
