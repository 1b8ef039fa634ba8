/*
 * Launches the player with a single force along the body's facing at take-off, and leaves the
 * flight to the physics.
 */
#include "game/characters/PlayerJump.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"

namespace fidgo {

void PlayerJump::StopJump() {
    if (_rigidbody != nullptr) _rigidbody->SetVelocity(glm::vec3(0.0f));
}

void PlayerJump::StartJump() {
    CharacterJump::StartJump();
    if (_rigidbody == nullptr) return;
    // Normalising leaves forceJumpY to set only the angle: 1 with a level forward gives 45
    // degrees, and forceJump alone sets the strength.
    const glm::vec3 direction = engine::SafeNormalize(engine::kUp * forceJumpY + _rigidbody->GetTransform()->Forward());
    _rigidbody->AddForce(direction * forceJump, engine::ForceMode::Acceleration);
}

}  // namespace fidgo
