/*
 * Turns a finger's offset from the node's pivot into a vector of length at most 1, moves the stick
 * to match and feeds two named axes. Press and drag share one path through SetValue. A release or
 * a disable returns value and stick to zero, and a disable also withdraws the axis entries.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// (3, 4) with a maximum of 1 has length 5 and becomes (0.6, 0.8).
glm::vec2 ClampLength(const glm::vec2& v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

}  // namespace

void Joystick::SetStickPosition(float horizontal, float vertical) {
    RectTransform* stick = handle.Get();
    if (stick == nullptr) return;
    const float range = std::max(movementRange, 0.0f);
    stick->anchoredPosition = ClampLength(glm::vec2(horizontal, vertical) * range, range);
}

void Joystick::OnPointerDown(const PointerEventData& data) {
    if (floating) {
        if (auto* rect = dynamic_cast<RectTransform*>(GetTransform())) rect->SetCanvasPosition(data.canvasPosition);
    }
    OnDrag(data);
}

void Joystick::OnDrag(const PointerEventData& data) {
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    if (rect == nullptr) return;
    const RectTransform::Placement placement = rect->ComputePlacement();
    // At range 100 and scale 0.5 the reach is 50 canvas units, so a finger 25 to the right gives
    // 0.5.
    const glm::vec2 reach = movementRange * glm::abs(placement.scale);
    if (reach.x <= 0 || reach.y <= 0) return;
    SetValue(ClampLength((data.canvasPosition - placement.origin) / reach, 1.0f));
    if (RectTransform* stick = handle.Get()) stick->anchoredPosition = _value * movementRange;
}

void Joystick::OnPointerUp(const PointerEventData&) { OnPointerUp(); }

void Joystick::OnPointerUp() {
    // Runs before the reset, so the action can still read the last value.
    if (reportPointerUp && _pointerUpAction) _pointerUpAction();
    SetValue(glm::vec2(0.0f));
    if (RectTransform* stick = handle.Get()) stick->anchoredPosition = glm::vec2(0.0f);
}

void Joystick::OnEnable() { SetValue(_value); }

void Joystick::OnDisable() {
    _value = glm::vec2(0.0f);
    if (RectTransform* stick = handle.Get()) stick->anchoredPosition = glm::vec2(0.0f);
    InputAxes::RemoveSource(this);
}

void Joystick::SetValue(const glm::vec2& value) {
    _value = value;
    // An inactive joystick must not put back the entries OnDisable removed; OnEnable feeds the
    // stored value later.
    if (!IsActiveAndEnabled()) return;
    InputAxes::SetAxis(horizontalAxis, this, _value.x);
    InputAxes::SetAxis(verticalAxis, this, _value.y);
}

}  // namespace engine
