/*
 * Works out where UI rectangles stand in canvas units. ComputePlacement climbs to the topmost
 * rect, places it as a root and then places each descendant under its parent, so scales build up
 * on the way down. Nothing is cached: each query walks the chain again and sees the current
 * fields. SetCanvasPosition goes the other way, from a wanted point to an anchored position.
 */
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include "engine/ui/Canvas.h"

namespace engine {

RectTransform::Placement RectTransform::PlaceUnder(const Placement& parent, const RectTransform& parentRect) const {
    const glm::vec2 parentMin = -parentRect.pivot * parent.size;
    // For a 200 by 100 parent with a centred pivot, parentMin is (-100, -50). Anchors both at (0,
    // 0) keep the reference there; anchors from 0 to 1 with pivot 0.5 put it at (0, 0).
    const glm::vec2 reference = parentMin + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
    Placement placement;
    placement.origin = parent.origin + parent.scale * (reference + anchoredPosition);
    placement.scale = parent.scale * glm::vec2(GetLocalScale());
    placement.size = RectSize(parent.size);
    return placement;
}

RectTransform::Placement RectTransform::PlaceAsRoot() const {
    Placement placement;
    if (IsRootCanvas()) {
        placement.size = GetComponent<Canvas>()->Size();
        // Puts the canvas's bottom-left corner at 0 whatever the pivot.
        placement.origin = pivot * placement.size;
        return placement;
    }
    placement.origin = anchoredPosition;
    placement.scale = glm::vec2(GetLocalScale());
    placement.size = sizeDelta;
    return placement;
}

RectTransform::Placement RectTransform::ComputePlacement() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) return PlaceAsRoot();
    return PlaceUnder(parent->ComputePlacement(), *parent);
}

UIRect RectTransform::RectAt(const Placement& placement) const {
    const glm::vec2 a = placement.origin + placement.scale * (-pivot * placement.size);
    const glm::vec2 b = placement.origin + placement.scale * ((glm::vec2(1.0f) - pivot) * placement.size);
    // A negative scale swaps the corners, so min and max restore their order.
    return UIRect{glm::min(a, b), glm::max(a, b)};
}

glm::vec2 RectTransform::RectSize(const glm::vec2& parentSize) const {
    // Anchors spanning a parent 200 wide with a delta of -20 give 180; coinciding anchors give the
    // delta itself.
    return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

void RectTransform::SetCanvasPosition(const glm::vec2& canvasPoint) {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        if (!IsRootCanvas()) anchoredPosition = canvasPoint;
        return;
    }
    const Placement parentPlacement = parent->ComputePlacement();
    if (parentPlacement.scale.x == 0.0f || parentPlacement.scale.y == 0.0f) return;
    const Placement current = PlaceUnder(parentPlacement, *parent);
    // The shift is in canvas units and the anchored position in the parent's: under a scale of 2,
    // moving 30 adds 15.
    anchoredPosition += (canvasPoint - current.origin) / parentPlacement.scale;
}

void RectTransform::SetScreenPosition(const glm::vec2& screenPixels) {
    if (Canvas* canvas = GetRootCanvas()) SetCanvasPosition(canvas->ScreenToCanvas(screenPixels));
}

bool RectTransform::IsRootCanvas() const {
    if (ParentRect() != nullptr) return false;
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsEnabled();
}

Canvas* RectTransform::GetRootCanvas() const {
    const RectTransform* node = this;
    while (const RectTransform* parent = node->ParentRect()) node = parent;
    return node->IsRootCanvas() ? node->GetComponent<Canvas>() : nullptr;
}

// Looks at the direct parent only, so a plain Transform in between makes the node a root.
const RectTransform* RectTransform::ParentRect() const { return dynamic_cast<const RectTransform*>(GetParent()); }

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
}

RectTransform* RectTransform::CreateNode(const std::string& name, Transform* parent) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    return static_cast<RectTransform*>(object->GetTransform());
}

}  // namespace engine
