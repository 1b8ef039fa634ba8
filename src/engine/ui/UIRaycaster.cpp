/*
 * Turns a screen point into a graphic, and a graphic into the component that takes its pointer
 * events. Raycast tries the root canvases from the topmost down and lets HitIn search each tree,
 * carrying placement and accumulated alpha from parent to child. FindHandler then climbs from the
 * graphic that was hit. The two are separate steps, so a hit graphic may well have no handler and
 * still cover what lies below it.
 */
#include "engine/ui/UIRaycaster.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Visits the tree under `node` from the top of the draw order down: children last to first
// (each subtree before its parent), then the node itself.
Graphic* HitIn(const RectTransform& node, const RectTransform::Placement& placement, float parentAlpha,
               const glm::vec2& point) {
    const GameObject* object = node.GetGameObject();
    if (!object->IsActiveInHierarchy() || object->IsDestroyPending()) return nullptr;
    float alpha = parentAlpha;
    for (const CanvasGroup* group : object->GetComponents<CanvasGroup>()) {
        if (!group->IsEnabled()) continue;
        // Returning before the children are visited takes the whole subtree out, whatever groups
        // lie deeper.
        if (!group->blocksRaycasts) return nullptr;
        // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, which can still be hit.
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    }
    if (alpha <= 0.0f) return nullptr;

    const auto& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const auto* child = dynamic_cast<const RectTransform*>(*it);
        if (child == nullptr) continue;
        // Children are tried before this node's own rect is tested, so a child that sticks out of
        // its parent can be hit there.
        if (Graphic* hit = HitIn(*child, child->PlaceUnder(placement, node), alpha, point)) return hit;
    }
    if (!node.RectAt(placement).Contains(point)) return nullptr;
    const auto graphics = object->GetComponents<Graphic>();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if ((*it)->raycastTarget && (*it)->IsEnabled()) return *it;
    }
    return nullptr;
}

}  // namespace

UIRaycaster::Hit UIRaycaster::Raycast(const glm::vec2& screenPosition) {
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        const auto* root = static_cast<const RectTransform*>(canvas->GetTransform());
        const glm::vec2 point = canvas->ScreenToCanvas(screenPosition);
        // Groups above the canvas node (on plain parents) count as well.
        const float alpha = root->GetParent() ? CanvasGroup::AlphaOf(*root->GetParent()) : 1.0f;
        // HitIn starts at the canvas node, so a group further up has to be checked here.
        if (root->GetParent() && !CanvasGroup::BlocksRaycastsAt(*root->GetParent())) continue;
        if (Graphic* graphic = HitIn(*root, root->PlaceAsRoot(), alpha, point)) return Hit{graphic, canvas, point};
    }
    return {};
}

UIRaycaster::Handler UIRaycaster::FindHandler(const Graphic& graphic) {
    for (const Transform* node = graphic.GetTransform(); node != nullptr; node = node->GetParent()) {
        for (const auto& owned : node->GetGameObject()->Components()) {
            Component* component = owned.get();
            auto* handler = dynamic_cast<PointerHandler*>(component);
            if (handler == nullptr || component->IsDestroyPending() || !component->IsActiveAndEnabled()) continue;
            // A handler may decline, as a RichText without links does; the search then goes on to
            // the next component and up the parents.
            if (handler->HandlesPointer()) return {handler, component};
        }
        const auto* rect = dynamic_cast<const RectTransform*>(node);
        // The root canvas node's own components have been tried by now; nothing above it is.
        if (rect == nullptr || rect->IsRootCanvas()) break;
    }
    return {};
}

}  // namespace engine

