#include "game/bots/AIJump.h"

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace fidgo {

void AIJump::StopJump() {
    if (_rigidbody != nullptr) _rigidbody->SetVelocity(glm::vec3(0.0f));
}

void AIJump::AddForceJump() {
    if (_rigidbody == nullptr) return;
    const glm::vec3 direction = engine::SafeNormalize(engine::kUp * forceJumpY + GetTransform()->Forward());
    _rigidbody->AddForce(direction * forceJump, mode);
}

}  // namespace fidgo
