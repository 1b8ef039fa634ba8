/*
 * Finds a graphic's rect, null on a node without one, and its alpha after group fading.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::Rect() const { return dynamic_cast<RectTransform*>(GetTransform()); }

float Graphic::InheritedAlpha() const { return color.a * CanvasGroup::AlphaOf(*GetTransform()); }

}  // namespace engine
