#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace soundgen {

// Sine and exponential accurate to about 1e-6, several times quicker than the library's: the
// synthesis calls them for every sample of every voice.
class FastMath {
public:
    // sin(2 pi cycles).
    static double SinCycles(double cycles) {
        double p = cycles - std::floor(cycles);  // 0..1
        if (p >= 0.5) p -= 1.0;                  // -0.5..0.5
        double x = p * 6.283185307179586;        // -pi..pi
        if (x > 1.5707963267948966) x = 3.141592653589793 - x;
        if (x < -1.5707963267948966) x = -3.141592653589793 - x;
        const double x2 = x * x;
        return x * (1.0 + x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880)))));
    }

    // e^x for x in about -700..700.
    static double Exp(double x) {
        if (x < -700) return 0;
        const double n = std::nearbyint(x * 1.4426950408889634);
        const double r = x - n * 0.6931471805599453;  // |r| <= ln2 / 2
        const double p =
            1.0 + r * (1.0 + r * (0.5 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120 + r * (1.0 / 720 + r * (1.0 / 5040)))))));
        const auto scale = std::bit_cast<double>(static_cast<std::uint64_t>(static_cast<std::int64_t>(n) + 1023) << 52);
        return p * scale;
    }
};

}  // namespace soundgen
