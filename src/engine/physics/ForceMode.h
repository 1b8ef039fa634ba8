#pragma once

namespace engine {

// How Rigidbody::AddForce and AddTorque read their vector. Every mode is applied at the next fixed
// step (0.02 s):
//  - Force: newtons; changes the velocity by force / mass × the step.
//  - Acceleration: metres per second squared, mass ignored: changes the velocity by a × the step.
//  - Impulse: newton-seconds; changes the velocity by impulse / mass.
//  - VelocityChange: metres per second, mass ignored: changes the velocity by its own value.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
