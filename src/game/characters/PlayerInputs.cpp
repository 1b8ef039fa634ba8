/*
 * Turns the stick's deflection into a world-space steer on the ground. Start hooks the joystick's
 * release to OnUpInput, and GetMoveDirection computes a new direction on each call from the
 * reader's latest axes.
 */
#include "game/characters/PlayerInputs.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/characters/InputsController.h"
#include "game/match/FidgoGame.h"

namespace fidgo {

void PlayerInputs::Start() {
    _inputsController = FidgoGame::Instance()->InputsController();
    if (InputsController* inputs = _inputsController.Get()) {
        inputs->SetPointerUpAction(this, [this] { UpInput(); });
    }
}

glm::vec3 PlayerInputs::GetInputs() {
    InputsController* inputs = _inputsController.Get();
    if (inputs == nullptr) return glm::vec3(0.0f);
    glm::vec3 direction{inputs->MoveDirectHorizontal(), 0.0f, inputs->MoveDirectVertical()};
    if (engine::Camera* camera = engine::Camera::Main()) direction = camera->GetTransform()->TransformDirection(direction);
    // Flattening shortens the vector, and it is not rescaled: under a camera pitched down by 60
    // degrees, a forward steer of 1 comes out with length 0.5.
    direction.y = 0.0f;
    return direction;
}

glm::vec3 PlayerInputs::GetMoveDirection() {
    _moveDirection = GetInputs();
    return _moveDirection;
}

void PlayerInputs::UpInput() {
    if (OnUpInput.HasHandlers()) OnUpInput.Invoke();
}

}  // namespace fidgo
