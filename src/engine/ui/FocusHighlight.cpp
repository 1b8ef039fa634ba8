/*
 * Draws the focus frame by fitting four bar images around a target widget that may live on a
 * differently scaled canvas. Create builds the node tree once, with the frame switched off.
 * SetTarget merely stores the widget, or hides the frame at once for null; LateUpdate then reads
 * the target's rect each time it runs, moves the frame, sets the bars' alpha and shows it. The
 * nodes are held through Ref and checked for null before use.
 */
#include "engine/ui/FocusHighlight.h"

#include <cmath>
#include <iterator>

#include <glm/ext/scalar_constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

struct BarLayout {
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta;
};

// Top and bottom run the frame's whole width; the sides fit between them, so no two bars
// overlap and a faded frame has no brighter corners.
constexpr float W = FocusHighlight::BAR_WIDTH;
// In order: top, bottom, left, right. The side bars' -2 * W shortens them by 12 units, one bar
// width at each end.
constexpr BarLayout BARS[4] = {
    {{0, 1}, {1, 1}, {0.5f, 1}, {0, W}},
    {{0, 0}, {1, 0}, {0.5f, 0}, {0, W}},
    {{0, 0}, {0, 1}, {0, 0.5f}, {W, -2 * W}},
    {{1, 0}, {1, 1}, {1, 0.5f}, {W, -2 * W}},
};

}  // namespace

FocusHighlight* FocusHighlight::Create() {
    RectTransform* root = RectTransform::CreateNode("FocusHighlight");
    root->GetGameObject()->AddComponent<Canvas>()->sortingOrder = SORTING_ORDER;
    auto* highlight = root->GetGameObject()->AddComponent<FocusHighlight>();
    RectTransform* frame = RectTransform::CreateNode("Frame", root);
    frame->anchorMin = frame->anchorMax = {0.0f, 0.0f};
    highlight->_frame = frame;
    for (std::size_t i = 0; i < std::size(BARS); ++i) {
        RectTransform* node = RectTransform::CreateNode("Bar", frame);
        node->SetAnchors(BARS[i].anchorMin, BARS[i].anchorMax);
        node->pivot = BARS[i].pivot;
        node->sizeDelta = BARS[i].sizeDelta;
        Image* bar = node->GetGameObject()->AddComponent<Image>();
        bar->color = COLOR;
        bar->cornerRadius = W * 0.5f;
        bar->shadowColor = SHADOW_COLOR;
        bar->shadowOffset = {0.0f, -1.5f};
        bar->shadowSoftness = 3.0f;
        // The focus test raycasts at the widget's centre, so the picture must not catch that ray
        // itself.
        bar->raycastTarget = false;
        highlight->_bars[i] = bar;
    }
    // The frame is switched off rather than the root, because this component sits on the root and
    // its LateUpdate is what turns the frame on again.
    frame->GetGameObject()->SetActive(false);
    Engine::Current().MarkPersistent(*root->GetGameObject());
    return highlight;
}

void FocusHighlight::SetTarget(Selectable* target) {
    _target = target;
    // A new target, by contrast, is not shown until the next LateUpdate has placed the frame
    // around it.
    if (target == nullptr) Show(false);
}

bool FocusHighlight::IsShowing() const {
    const RectTransform* frame = _frame.Get();
    return frame != nullptr && frame->GetGameObject()->IsActiveInHierarchy();
}

float FocusHighlight::Alpha() const {
    // LateUpdate gives the bars one common alpha, so the first can answer for the rest.
    const Image* bar = _bars[0].Get();
    return bar != nullptr ? bar->color.a : 0.0f;
}

void FocusHighlight::LateUpdate() {
    RectTransform* frame = _frame.Get();
    if (frame == nullptr) return;
    const Selectable* target = _target.Get();
    const auto* widget = target != nullptr ? dynamic_cast<const RectTransform*>(target->GetTransform()) : nullptr;
    const Canvas* from = widget != nullptr ? widget->GetRootCanvas() : nullptr;
    const Canvas* to = GetComponent<Canvas>();
    if (from == nullptr || to == nullptr || !target->GetGameObject()->IsActiveInHierarchy()) {
        Show(false);
        return;
    }
    // Through screen pixels: the widget's canvas may scale differently from this one.
    const float scale = from->ScaleFactor() / to->ScaleFactor();
    // Both canvases start at the screen's bottom-left corner, so the ratio alone converts
    // positions. With factors 3 and 1.5 the ratio is 2: a centre at x 100 lands at 200, and a
    // width of 80 becomes 160 plus 20 of padding.
    const UIRect rect = widget->GetWorldRect();
    frame->anchoredPosition = rect.Center() * scale;
    frame->sizeDelta = rect.Size() * scale + glm::vec2(2.0f * PADDING);
    // The wave runs from 1 down to 0 and back: at time 0 the alpha is 1, and at 0.6 seconds, half
    // a period, it is 0.55.
    const float wave = 0.5f + 0.5f * std::cos(2.0f * glm::pi<float>() * Time::UnscaledTime() / PULSE_SECONDS);
    const float alpha = COLOR.a * (PULSE_LOW_ALPHA + (1.0f - PULSE_LOW_ALPHA) * wave);
    for (const Ref<Image>& bar : _bars) {
        if (Image* image = bar.Get()) image->color.a = alpha;
    }
    Show(true);
}

void FocusHighlight::Show(bool show) {
    // SetActive is called only on a real change, since LateUpdate asks for the same state frame
    // after frame.
    if (RectTransform* frame = _frame.Get(); frame != nullptr && frame->GetGameObject()->IsActiveSelf() != show) {
        frame->GetGameObject()->SetActive(show);
    }
}

}  // namespace engine
