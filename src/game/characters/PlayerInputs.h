#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/characters/CharacterInput.h"

namespace fidgo {

class InputsController;

// The player's input: the joystick's deflection taken relative to the main camera and laid flat
// on the ground.
class PlayerInputs : public CharacterInput {
public:
    // When the finger leaves the joystick.
    engine::Event<> OnUpInput;

    void SetInputs() override {}
    // The camera-relative direction, also kept as the last one returned.
    glm::vec3 GetMoveDirection() override;
    void UpInput();

    const glm::vec3& MoveDirection() const { return _moveDirection; }

protected:
    // (horizontal, 0, vertical) turned from the main camera's space into the world, y zeroed.
    glm::vec3 GetInputs() override;
    // Takes the arena's joystick reader and answers its pointer-up.
    void Start() override;

private:
    glm::vec3 _moveDirection{0.0f};
    engine::Ref<InputsController> _inputsController;
};

}  // namespace fidgo
