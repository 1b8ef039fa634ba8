/*
 * Launches a bot with a single push and can predict where that push would land it. StartJump and
 * Reach both build on Push, so a forecast and the real take-off agree as long as the heading,
 * force settings and mass stay the same.
 */
#include "game/bots/AIJump.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace fidgo {

void AIJump::StartJump() {
    const glm::vec3 heading = _aim.value_or(GetTransform()->Forward());
    // An aim serves one take-off only; the next one goes forward again unless Aim is called first.
    _aim.reset();
    if (_rigidbody != nullptr) _rigidbody->AddForce(Push(heading), mode);
}

void AIJump::StopJump() {
    if (_rigidbody != nullptr) _rigidbody->SetVelocity(glm::vec3(0.0f));
}

glm::vec3 AIJump::Push(const glm::vec3& heading) const {
    // The heading is not normalised beforehand, so its length tilts the jump: with forceJumpY 1, a
    // flat length of 1 gives 45 degrees and a longer one a lower arc. The strength stays
    // forceJump.
    return engine::SafeNormalize(engine::kUp * forceJumpY + glm::vec3(heading.x, 0.0f, heading.z)) * forceJump;
}

glm::vec3 AIJump::Reach(const glm::vec3& heading) const {
    const float mass = _rigidbody != nullptr ? _rigidbody->GetMass() : 1.0f;
    glm::vec3 velocity = Push(heading);
    // Turns the push into the speed it gives: the two continuous modes act for one fixed step, and
    // only Force and Impulse depend on mass.
    switch (mode) {
        case engine::ForceMode::Force: velocity *= engine::Time::FIXED_DELTA_TIME / mass; break;
        case engine::ForceMode::Acceleration: velocity *= engine::Time::FIXED_DELTA_TIME; break;
        case engine::ForceMode::Impulse: velocity /= mass; break;
        case engine::ForceMode::VelocityChange: break;
    }
    const float gravity = -engine::Physics::GetGravity().y;
    // Up and down take equal time: rising at 5 under gravity 10 lasts 1 second, so a ground speed
    // of 3 reaches 3 units. Without downward gravity or upward speed the reach is zero.
    const float flight = gravity > 0.0f && velocity.y > 0.0f ? 2.0f * velocity.y / gravity : 0.0f;
    return glm::vec3(velocity.x, 0.0f, velocity.z) * flight;
}

}  // namespace fidgo
