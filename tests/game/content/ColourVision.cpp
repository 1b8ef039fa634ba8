/*
 * Turns engine colours into numbers that can be compared the way a viewer would compare them.
 * ToLinear undoes the sRGB encoding, Simulate multiplies by one vision type's matrix, ToLab moves
 * the result into CIELAB, and DeltaE2000 reduces two such values to one difference. Each step
 * expects the output of the one before: encoded channels fed to Simulate or ToLab would give wrong
 * results without an error. There is no shared state, so calls may come in any order.
 */
#include "game/content/ColourVision.h"

#include <cmath>
#include <numbers>

#include <glm/common.hpp>

namespace content_test {
namespace {

double Decode(double channel) {
    // A straight line near black, a power curve above it: 0.5 decodes to (0.555 / 1.055)^2.4,
    // about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Rows as published: seen = M x linear.
constexpr double PROTANOPIA[3][3] = {{0.152286, 1.052583, -0.204868},
                                     {0.114503, 0.786281, 0.099216},
                                     {-0.003882, -0.048116, 1.051998}};
// Each row of these matrices sums to 1 within rounding, which is what keeps greys and white
// unchanged.
constexpr double DEUTERANOPIA[3][3] = {{0.367322, 0.860646, -0.227968},
                                       {0.280085, 0.672501, 0.047413},
                                       {-0.011820, 0.042940, 0.968881}};
constexpr double TRITANOPIA[3][3] = {{1.255528, -0.076749, -0.178779},
                                     {-0.078411, 0.930809, 0.147602},
                                     {0.004733, 0.691367, 0.303900}};

glm::dvec3 Apply(const double (&m)[3][3], const glm::dvec3& v) {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

}  // namespace

glm::dvec3 ColourVision::ToLinear(const engine::Color& color) { return {Decode(color.r), Decode(color.g), Decode(color.b)}; }

glm::dvec3 ColourVision::Simulate(const glm::dvec3& linear, VisionType vision) {
    glm::dvec3 seen = linear;
    switch (vision) {
        case VisionType::Normal: break;
        case VisionType::Protanopia: seen = Apply(PROTANOPIA, linear); break;
        case VisionType::Deuteranopia: seen = Apply(DEUTERANOPIA, linear); break;
        case VisionType::Tritanopia: seen = Apply(TRITANOPIA, linear); break;
    }
    // The matrices have negative entries and rows that overshoot: linear green (0, 1, 0) under
    // PROTANOPIA gives red 1.052583 and blue -0.048116, clamped to 1 and 0.
    return glm::clamp(seen, 0.0, 1.0);
}

ColourVision::Lab ColourVision::ToLab(const glm::dvec3& rgb) {
    const double x = 0.4124564 * rgb.r + 0.3575761 * rgb.g + 0.1804375 * rgb.b;
    const double y = 0.2126729 * rgb.r + 0.7151522 * rgb.g + 0.0721750 * rgb.b;
    const double z = 0.0193339 * rgb.r + 0.1191920 * rgb.g + 0.9503041 * rgb.b;
    auto f = [](double t) {
        constexpr double EPSILON = 216.0 / 24389.0, KAPPA = 24389.0 / 27.0;
        // Both branches give 6/29 at EPSILON, so the curve has no jump; at t = 0 the line gives
        // 16/116, which makes black's l exactly 0.
        return t > EPSILON ? std::cbrt(t) : (KAPPA * t + 16.0) / 116.0;
    };
    // The divisors are the row sums above, so white gives 1 on each axis and a and b come out near
    // 0.
    const double fx = f(x / 0.95047), fy = f(y / 1.0), fz = f(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double ColourVision::DeltaE2000(const Lab& first, const Lab& second) {
    const double c1 = std::hypot(first.a, first.b), c2 = std::hypot(second.a, second.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Near grey g approaches 0.5 and stretches the a axis; at high chroma it falls towards 0.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * first.a, a2 = (1.0 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b), cp2 = std::hypot(a2, second.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360.0 : h;
    };
    const double hp1 = hue(first.b, a1), hp2 = hue(second.b, a2);

    const double dL = second.l - first.l;
    const double dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = hp2 - hp1;
        // Takes the short way round the hue circle: from 350 to 10 the raw -340 becomes 20.
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));

    const double lMean = (first.l + second.l) / 2.0;
    const double cpMean = (cp1 + cp2) / 2.0;
    // A grey has hue 0, so with one grey the sum is simply the other colour's hue and must not be
    // halved.
    double hMean = hp1 + hp2;
    if (cp1 * cp2 != 0) {
        if (std::abs(hp1 - hp2) <= 180) {
            hMean = (hp1 + hp2) / 2.0;
        } else {
            // The mean must also lie on the short arc: 340 and 10 give (350 + 360) / 2 = 355, not
            // 175.
            hMean = (hp1 + hp2 < 360) ? (hp1 + hp2 + 360) / 2.0 : (hp1 + hp2 - 360) / 2.0;
        }
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                     0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rc = 2 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean;
    const double sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    // rt is zero or negative and strongest near hue 275, where it ties the chroma and hue terms
    // together.
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

const char* ColourVision::Name(VisionType vision) {
    switch (vision) {
        case VisionType::Normal: return "normal vision";
        case VisionType::Protanopia: return "protanopia";
        case VisionType::Deuteranopia: return "deuteranopia";
        case VisionType::Tritanopia: return "tritanopia";
    }
    return "?";
}

}  // namespace content_test
