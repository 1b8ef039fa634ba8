/*
 * Moves the joystick to the pointer on press and release and then hands it the event. A drag is
 * passed on without moving it, since the joystick would otherwise travel along with the finger.
 */
#include "game/ui/widgets/TouchPad.h"

#include "engine/ui/RectTransform.h"

namespace fidgo {

void TouchPad::PlaceJoystick(const engine::PointerEventData& data) {
    engine::Joystick* joystick = _joystick.Get();
    if (joystick == nullptr) return;
    // Without a RectTransform the joystick stays where it is, yet still gets the event.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(joystick->GetTransform())) rect->SetScreenPosition(data.position);
}

void TouchPad::OnPointerDown(const engine::PointerEventData& data) {
    PlaceJoystick(data);
    if (engine::Joystick* joystick = _joystick.Get()) joystick->OnDrag(data);
}

void TouchPad::OnDrag(const engine::PointerEventData& data) {
    if (engine::Joystick* joystick = _joystick.Get()) joystick->OnDrag(data);
}

void TouchPad::OnPointerUp(const engine::PointerEventData& data) {
    PlaceJoystick(data);
    if (engine::Joystick* joystick = _joystick.Get()) joystick->OnPointerUp(data);
}

}  // namespace fidgo
