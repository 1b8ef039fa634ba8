#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Object;
class RectTransform;
class Transform;

// Tweens of UI properties through the engine's tween manager. Each tween's target is the
// object it animates (the group, the graphic, the rect; for FadeGraphics the node), so
// Tweens::Kill(target) stops it without completing it. A rect's scale is tweened with
// Tweens::Scale like any transform's.
class UITweens {
public:
    static Tween& Fade(CanvasGroup& group, float alpha, float duration);
    static Tween& Fade(Graphic& graphic, float alpha, float duration);
    static Tween& ColorTo(Graphic& graphic, Color color, float duration);
    // Fades every graphic under `node` (its own included, inactive ones too) from its own alpha
    // at the tween's start to `alpha`.
    static Tween& FadeGraphics(Transform& node, float alpha, float duration);
    static void SetGraphicsAlpha(Transform& node, float alpha);
    static Tween& AnchorMove(RectTransform& rect, glm::vec2 anchoredPosition, float duration);

    // Stops every tween running on `target` without completing it; returns how many.
    static int Kill(const Object& target);
};

}  // namespace engine
