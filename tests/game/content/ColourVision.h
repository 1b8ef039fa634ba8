#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace content_test {

// Colour science for checking that the game's colours stay apart: sRGB decoding, simulated
// colour-vision deficiencies (Machado, Oliveira and Fernandes 2009, severity 1.0, applied to
// linear RGB), CIELAB under D65 and the CIEDE2000 colour difference. Doubles throughout.
class ColourVision {
public:
    enum class VisionType { Normal, Protanopia, Deuteranopia, Tritanopia };

    struct Lab {
        double l, a, b;
    };

    // Linear RGB of an sRGB colour (alpha ignored).
    static glm::dvec3 ToLinear(const engine::Color& color);
    // The linear RGB a viewer of that vision type sees, clamped to 0..1.
    static glm::dvec3 Simulate(const glm::dvec3& linear, VisionType vision);
    static Lab ToLab(const glm::dvec3& linear);
    static double DeltaE2000(const Lab& first, const Lab& second);

    // The whole chain: what a viewer of `vision` sees of `color`, in CIELAB.
    static Lab Seen(const engine::Color& color, VisionType vision) { return ToLab(Simulate(ToLinear(color), vision)); }
    static const char* Name(VisionType vision);
};

}  // namespace content_test
