/*
 * Builds tweens that animate the alpha, colour or position of UI objects. Each one gives
 * Tweens::To a getter for the start value and a setter for the steps, and names its object through
 * SetTarget so that Kill can find it. The lambdas hold a Ref instead of a reference, so a tween
 * that outlives its object does nothing. Most drive one property directly; FadeGraphics drives a
 * progress value over many graphics.
 */
#include "engine/ui/UITweens.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween& UITweens::Fade(CanvasGroup& group, float alpha, float duration) {
    Ref<CanvasGroup> target(&group);
    return Tweens::To([target] { return target ? target->alpha : 0.0f; },
                      [target](const float& value) {
                          if (target) target->alpha = value;
                      },
                      alpha, duration)
        .SetTarget(&group);
}

Tween& UITweens::Fade(Graphic& graphic, float alpha, float duration) {
    Ref<Graphic> target(&graphic);
    return Tweens::To([target] { return target ? target->color.a : 0.0f; },
                      [target](const float& value) {
                          if (target) target->color.a = value;
                      },
                      alpha, duration)
        .SetTarget(&graphic);
}

Tween& UITweens::ColorTo(Graphic& graphic, Color color, float duration) {
    Ref<Graphic> target(&graphic);
    return Tweens::To([target] { return target ? target->color : Color(); },
                      [target](const Color& value) {
                          // This writes the alpha too, so a Fade running on the same graphic would
                          // compete with it.
                          if (target) target->color = value;
                      },
                      color, duration)
        .SetTarget(&graphic);
}

Tween& UITweens::FadeGraphics(Transform& node, float alpha, float duration) {
    struct Faded {
        Ref<Graphic> graphic;
        float from;
    };
    // The graphics and their alphas are taken when the tween starts; the tween runs a
    // progress from 0 to 1 over them.
    auto faded = std::make_shared<std::vector<Faded>>();
    Ref<Transform> root(&node);
    return Tweens::To(
               [faded, root] {
                   // Should the getter run again, the list is rebuilt rather than doubled.
                   faded->clear();
                   if (root) {
                       for (Graphic* g : root->GetGameObject()->GetComponentsInChildren<Graphic>(true)) {
                           faded->push_back({Ref<Graphic>(g), g->color.a});
                       }
                   }
                   return 0.0f;
               },
               [faded, alpha](const float& progress) {
                   for (const Faded& entry : *faded) {
                       // Each graphic moves from its own start: with a target of 0, alphas of 1
                       // and 0.5 stand at 0.5 and 0.25 halfway.
                       if (Graphic* g = entry.graphic.Get()) g->color.a = entry.from + (alpha - entry.from) * progress;
                   }
               },
               1.0f, duration)
        .SetTarget(&node);
}

void UITweens::SetGraphicsAlpha(Transform& node, float alpha) {
    for (Graphic* g : node.GetGameObject()->GetComponentsInChildren<Graphic>(true)) g->color.a = alpha;
}

Tween& UITweens::AnchorMove(RectTransform& rect, glm::vec2 anchoredPosition, float duration) {
    Ref<RectTransform> target(&rect);
    return Tweens::To([target] { return target ? target->anchoredPosition : glm::vec2(0.0f); },
                      [target](const glm::vec2& value) {
                          if (target) target->anchoredPosition = value;
                      },
                      anchoredPosition, duration)
        .SetTarget(&rect);
}

// FadeGraphics is registered under its node, so it is the Transform that must be passed to stop
// it, not one of the graphics.
int UITweens::Kill(const Object& target) { return Tweens::Kill(static_cast<const void*>(&target)); }

}  // namespace engine
