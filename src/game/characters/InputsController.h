#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Joystick;
}

namespace fidgo {

// The arena's joystick reader: every frame it reads the "Vertical" and then the "Horizontal"
// axis and places the visible stick where the axes stand (so keys and pads move it too).
class InputsController : public engine::Component {
public:
    engine::Joystick* MoveJoystick() const { return _moveJoystick.Get(); }
    void SetMoveJoystick(engine::Joystick* joystick);
    float MoveDirectVertical() const { return _moveDirectVertical; }
    float MoveDirectHorizontal() const { return _moveDirectHorizontal; }

    // Makes `OnPointerUp` the joystick's pointer-up action, replacing an earlier one. The action
    // belongs to `owner`: it is skipped once the owner is destroyed.
    void SetPointerUpAction(const engine::Object* owner, std::function<void()> OnPointerUp);

protected:
    void Update() override;

private:
    engine::Ref<engine::Joystick> _moveJoystick;
    float _moveDirectVertical = 0;
    float _moveDirectHorizontal = 0;
};

}  // namespace fidgo
