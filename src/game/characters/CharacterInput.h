#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace fidgo {

// Where a character's wish to move comes from.
class CharacterInput : public engine::Component {
public:
    virtual void SetInputs() = 0;
    virtual glm::vec3 GetMoveDirection() = 0;

protected:
    virtual glm::vec3 GetInputs() = 0;
};

}  // namespace fidgo
