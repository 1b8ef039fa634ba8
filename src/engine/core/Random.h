#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

// The global random source. Seeded once (--seed); every draw of the game comes from here, so a
// seed fixes a whole match. The generator and its mappings are our own, so the sequence is the
// same on every platform and standard library.
class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();

    // Uniform in [0, 1] (both ends included).
    static float Value();
    // Uniform in [min, max] (both ends included).
    static float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform point inside the unit sphere.
    static glm::vec3 InsideUnitSphere();

    static std::uint32_t NextUInt();

};

}  // namespace engine
