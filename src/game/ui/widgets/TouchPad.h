#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerHandler.h"

namespace fidgo {

// The HUD's full-screen touch area of the movement joystick: the joystick jumps under the
// finger wherever it touches the area, follows its drags and is released where it lifts.
class TouchPad : public engine::Component, public engine::PointerHandler {
public:
    engine::Joystick* Joystick() const { return _joystick.Get(); }
    void Init(engine::Joystick* joystick) { _joystick.Reset(joystick); }

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

private:
    void PlaceJoystick(const engine::PointerEventData& data);

    engine::Ref<engine::Joystick> _joystick;
};

}  // namespace fidgo
