#include "engine/ui/FocusHighlight.h"

#include <cmath>

#include <glm/ext/scalar_constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The corner radius of the widget's own panel, when it shows one.
float WidgetCornerRadius(const Selectable& widget) {
    if (const auto* image = dynamic_cast<const Image*>(widget.targetGraphic.Get())) return image->cornerRadius;
    if (const auto* image = widget.GetComponent<Image>()) return image->cornerRadius;
    return 0.0f;
}

}  // namespace

FocusHighlight* FocusHighlight::Create() {
    RectTransform* root = RectTransform::CreateNode("FocusHighlight");
    root->GetGameObject()->AddComponent<Canvas>()->sortingOrder = SORTING_ORDER;
    auto* highlight = root->GetGameObject()->AddComponent<FocusHighlight>();
    RectTransform* frame = RectTransform::CreateNode("Outline", root);
    frame->anchorMin = frame->anchorMax = {0.0f, 0.0f};
    Image* picture = frame->GetGameObject()->AddComponent<Image>();
    picture->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    picture->outlineColor = COLOR;
    picture->outlineWidth = OUTLINE_WIDTH;
    picture->raycastTarget = false;
    picture->SetEnabled(false);
    highlight->_picture = picture;
    Engine::Current().MarkPersistent(*root->GetGameObject());
    return highlight;
}

void FocusHighlight::SetTarget(Selectable* target) {
    _target = target;
    if (target == nullptr) {
        if (Image* picture = _picture.Get()) picture->SetEnabled(false);
    }
}

void FocusHighlight::LateUpdate() {
    Image* picture = _picture.Get();
    if (picture == nullptr) return;
    const Selectable* target = _target.Get();
    const auto* widget = target != nullptr ? dynamic_cast<const RectTransform*>(target->GetTransform()) : nullptr;
    const Canvas* from = widget != nullptr ? widget->GetRootCanvas() : nullptr;
    const Canvas* to = GetComponent<Canvas>();
    if (from == nullptr || to == nullptr || !target->GetGameObject()->IsActiveInHierarchy()) {
        picture->SetEnabled(false);
        return;
    }
    // Through screen pixels: the widget's canvas may scale differently from this one.
    const float scale = from->ScaleFactor() / to->ScaleFactor();
    const UIRect rect = widget->GetWorldRect();
    auto* frame = static_cast<RectTransform*>(picture->GetTransform());
    frame->anchoredPosition = rect.Center() * scale;
    frame->sizeDelta = rect.Size() * scale + glm::vec2(2.0f * PADDING);
    picture->cornerRadius = WidgetCornerRadius(*target) * scale + PADDING;
    const float wave = 0.5f + 0.5f * std::cos(2.0f * glm::pi<float>() * Time::UnscaledTime() / PULSE_SECONDS);
    picture->outlineColor.a = COLOR.a * (PULSE_LOW_ALPHA + (1.0f - PULSE_LOW_ALPHA) * wave);
    picture->SetEnabled(true);
}

}  // namespace engine
