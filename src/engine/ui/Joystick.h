#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputAxes.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// An on-screen joystick on a UI node (its centre is the node's pivot). A drag moves the stick
// `handle` toward the finger, at most `movementRange` canvas units of the node from the centre,
// and feeds the named axes with the offset divided by the range (length at most 1). Lifting the
// finger calls the pointer-up action (when `reportPointerUp` is set) and then re-centres the
// stick. A floating joystick moves its node under the finger when pressed.
class Joystick : public Component, public PointerHandler {
public:
    float movementRange = 100.0f;
    Ref<RectTransform> handle;
    bool floating = false;
    bool reportPointerUp = true;
    std::string horizontalAxis = InputAxes::HORIZONTAL;
    std::string verticalAxis = InputAxes::VERTICAL;

    glm::vec2 Value() const { return _value; }
    float Horizontal() const { return _value.x; }
    float Vertical() const { return _value.y; }

    // Replaces the earlier action; an empty one calls nothing.
    void SetPointerUpAction(std::function<void()> action) { _pointerUpAction = std::move(action); }
    // Places the visible stick at (horizontal, vertical) times the range, clamped to the range.
    // Only the picture moves: the axes keep their values.
    void SetStickPosition(float horizontal, float vertical);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    // A release without pointer data (a reset by code).
    void OnPointerUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetValue(const glm::vec2& value);

    glm::vec2 _value{0.0f};
    std::function<void()> _pointerUpAction;
};

}  // namespace engine
