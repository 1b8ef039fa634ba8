#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

// A seedable stream of random numbers with the same mappings on every platform. The global
// source (Random) is one; effects and other draws that must not disturb a match's sequence keep
// their own.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t CurrentSeed() const { return _seed; }

    std::uint32_t NextUInt();
    // Uniform in [0, 1] (both ends included).
    float Value();
    // Uniform in [min, max] (both ends included).
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    glm::vec3 InsideUnitSphere();

private:
    std::uint64_t _seed = 1;
    std::uint64_t _state[2] = {0, 0};
};

}  // namespace engine
