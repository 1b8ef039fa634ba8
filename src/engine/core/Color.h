#pragma once

#include <glm/vec4.hpp>

namespace engine {

// Four floats in 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    friend bool operator==(const Color&, const Color&) = default;

    // The colour moved the given share of the way toward black or white; alpha stays.
    constexpr Color Darker(float share) const { return {r * (1 - share), g * (1 - share), b * (1 - share), a}; }
    constexpr Color Lighter(float share) const {
        return {r + (1 - r) * share, g + (1 - g) * share, b + (1 - b) * share, a};
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
