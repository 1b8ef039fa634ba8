#pragma once

#include "game/characters/CharacterInput.h"

namespace fidgo {

// A bot has no input: its navigation agent decides where it goes.
class AIInputs : public CharacterInput {
public:
    void SetInputs() override;
    glm::vec3 GetMoveDirection() override;

protected:
    glm::vec3 GetInputs() override;
};

}  // namespace fidgo
