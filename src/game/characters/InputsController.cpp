/*
 * Copies the two input axes into fields once a frame and mirrors them onto the visible stick, so
 * readers get the values of the latest Update. The pointer-up action is stored in the joystick
 * itself, which is why SetMoveJoystick has to come before SetPointerUpAction.
 */
#include "game/characters/InputsController.h"

#include <cassert>

#include "engine/core/ObjectRegistry.h"
#include "engine/ui/InputAxes.h"
#include "engine/ui/Joystick.h"

namespace fidgo {

void InputsController::SetMoveJoystick(engine::Joystick* joystick) { _moveJoystick = joystick; }

void InputsController::SetPointerUpAction(const engine::Object* owner, std::function<void()> OnPointerUp) {
    assert(owner != nullptr && "the pointer-up action needs its owner");
    engine::Joystick* joystick = _moveJoystick.Get();
    if (joystick == nullptr || owner == nullptr) return;
    // The joystick may outlive the owner, so the lambda keeps a handle and looks it up at each
    // release instead of holding a pointer.
    joystick->SetPointerUpAction([owner = owner->GetHandle(), action = std::move(OnPointerUp)] {
        if (engine::ObjectRegistry::IsLive(owner) && action) action();
    });
}

void InputsController::Update() {
    _moveDirectVertical = engine::InputAxes::GetAxis(engine::InputAxes::VERTICAL);
    _moveDirectHorizontal = engine::InputAxes::GetAxis(engine::InputAxes::HORIZONTAL);
    if (engine::Joystick* joystick = _moveJoystick.Get()) {
        joystick->SetStickPosition(_moveDirectHorizontal, _moveDirectVertical);
    }
}

}  // namespace fidgo
