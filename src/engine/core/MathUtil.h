#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The game's frame: y up, x right, z forward. Euler angles are degrees applied about z, then x,
// then y. A positive turn about y takes +z toward +x.
glm::quat EulerToQuat(const glm::vec3& eulerDegrees);
// Euler angles (degrees, each in [0, 360)) of a rotation, decomposed in the same z-x-y order.
glm::vec3 QuatToEuler(const glm::quat& rotation);
// The rotation whose +z looks along `forward` with +y as close to `up` as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
glm::quat AngleAxis(float degrees, const glm::vec3& axis);

constexpr glm::vec3 kForward{0, 0, 1};
constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kRight{1, 0, 0};

float Clamp01(float value);
float Lerp(float a, float b, float t);
// Angle in degrees between two directions.
float Angle(const glm::vec3& from, const glm::vec3& to);
// Normalised copy; zero stays zero.
glm::vec3 SafeNormalize(const glm::vec3& v);

}  // namespace engine
