/*
 * Makes one waveform sample per call from a phase counted in cycles, from 0 up to 1. The plain saw
 * and square are corrected within one sample of each jump, then the phase moves on by frequency
 * over sample rate and wraps.
 */
#include "Oscillator.h"

#include <cmath>

#include "FastMath.h"
#include "Wave.h"

namespace soundgen {
namespace {

constexpr double TWO_PI = 6.283185307179586;

// The correction that removes most of the aliasing of a unit step at phase 0.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        // At t = 0 the result is -1, which lifts a saw from -1 to 0, the middle of its jump.
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Oscillator::Next(double frequency) {
    const double dt = std::fabs(frequency) / Wave::RATE;
    const double t = _phase;
    double value = 0;
    switch (_shape) {
        case ShapeType::Sine:
            value = FastMath::SinCycles(t);
            break;
        case ShapeType::Triangle:
            value = 4.0 * std::fabs(t - 0.5) - 1.0;
            break;
        case ShapeType::Saw:
            value = 2.0 * t - 1.0 - PolyBlep(t, dt);
            break;
        case ShapeType::Square: {
            value = t < _width ? 1.0 : -1.0;
            value += PolyBlep(t, dt);
            // Phase since the falling edge, wrapped: width 0.25 and t = 0.1 give 0.85.
            double falling = t - _width;
            if (falling < 0) falling += 1.0;
            value -= PolyBlep(falling, dt);
            break;
        }
    }
    _phase += dt;
    _phase -= std::floor(_phase);
    return static_cast<float>(value);
}

}  // namespace soundgen
