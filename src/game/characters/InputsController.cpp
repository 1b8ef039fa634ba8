#include "game/characters/InputsController.h"

#include "engine/ui/InputAxes.h"
#include "engine/ui/Joystick.h"

namespace fidgo {

void InputsController::SetMoveJoystick(engine::Joystick* joystick) { _moveJoystick = joystick; }

void InputsController::SetPointerUpAction(std::function<void()> OnPointerUp) {
    if (engine::Joystick* joystick = _moveJoystick.Get()) joystick->SetPointerUpAction(std::move(OnPointerUp));
}

void InputsController::Update() {
    _moveDirectVertical = engine::InputAxes::GetAxis(engine::InputAxes::VERTICAL);
    _moveDirectHorizontal = engine::InputAxes::GetAxis(engine::InputAxes::HORIZONTAL);
    if (engine::Joystick* joystick = _moveJoystick.Get()) {
        joystick->SetStickPosition(_moveDirectHorizontal, _moveDirectVertical);
    }
}

}  // namespace fidgo
