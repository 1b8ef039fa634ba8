/*
 * Filters one sample at a time, using coefficients from Set and two integrator states that Process
 * updates.
 */
#include "SvFilter.h"

#include <algorithm>
#include <cmath>

#include "Wave.h"

namespace soundgen {

void SvFilter::Set(double cutoff, double q) {
    // Stays below half the sample rate, where the tangent would blow up.
    const double fc = std::clamp(cutoff, 10.0, 0.45 * Wave::RATE);
    // While _cutoff is -1 the threshold is negative, so the first call always goes on.
    if (q == _q && std::fabs(fc - _cutoff) < 0.005 * _cutoff) return;
    _cutoff = fc;
    _q = q;
    const double g = std::tan(3.141592653589793 * fc / Wave::RATE);
    _k = 1.0 / std::max(q, 0.05);
    _a1 = 1.0 / (1.0 + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
}

SvFilter::Output SvFilter::Process(float input) {
    const double v3 = input - _ic2;
    const double v1 = _a1 * _ic1 + _a2 * v3;
    const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0 * v1 - _ic1;
    _ic2 = 2.0 * v2 - _ic2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(input - _k * v1 - v2)};
}

}  // namespace soundgen
