/*
 * Converts between Euler angles, directions and quaternions, and guards the vector helpers against
 * zero lengths and rounding. The conversions share one order of turns, so angles taken from a
 * quaternion rebuild the same rotation.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace engine {
namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    // fmod keeps the sign: -90 stays -90 and becomes 270 here. A tiny negative such as -0.000001
    // rounds to exactly 360 when added, which the next line turns into 0.
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& e) {
    const glm::quat qx = glm::angleAxis(glm::radians(e.x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(e.y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(e.z), glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the element just past 1, where asin would give NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same line, so z is set to 0 and y
        // takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = forward / length;
    // With up = +y and z = +z this gives +x; swapping the operands would mirror the frame.
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Looking straight along `up`: any perpendicular right vector will do.
        x = glm::cross(glm::abs(z.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), z);
    }
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// t is clamped, so Lerp(10, 20, 1.5) gives 20, not 25.
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Angle(const glm::vec3& from, const glm::vec3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    const float c = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0);
}

}  // namespace engine
