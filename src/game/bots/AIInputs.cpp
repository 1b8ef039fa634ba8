/*
 * Gives zero vectors for both direction and input, and polls nothing.
 */
#include "game/bots/AIInputs.h"

namespace fidgo {

void AIInputs::SetInputs() {}

glm::vec3 AIInputs::GetMoveDirection() { return glm::vec3(0.0f); }

glm::vec3 AIInputs::GetInputs() { return glm::vec3(0.0f); }

}  // namespace fidgo
