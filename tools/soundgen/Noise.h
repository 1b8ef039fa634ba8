#pragma once

#include <cstdint>

namespace soundgen {

// White noise from a fixed generator: the same seed always gives the same sound.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x9E3779B9u) : _state(seed ? seed : 1u) {}
    // Uniform in -1..1.
    float Next();
    // Uniform in 0..1.
    float Unit();
    // Uniform in lo..hi.
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint32_t _state;
};

}  // namespace soundgen
