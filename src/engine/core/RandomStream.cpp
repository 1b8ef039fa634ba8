/*
 * Expands one 64-bit seed into two state words and maps the generator's 32-bit outputs to floats,
 * integers and points. Every draw goes through NextUInt and advances the state, so an added or
 * dropped draw shifts all later results.
 */
#include "engine/core/RandomStream.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void RandomStream::Seed(std::uint64_t seed) {
    _seed = seed;
    std::uint64_t x = seed;
    _state[0] = SplitMix(x);
    _state[1] = SplitMix(x);
}

// xoroshiro128+, upper bits.
std::uint32_t RandomStream::NextUInt() {
    const std::uint64_t s0 = _state[0];
    std::uint64_t s1 = _state[1];
    const std::uint64_t result = s0 + s1;
    s1 ^= s0;
    _state[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    _state[1] = (s1 << 37) | (s1 >> 27);
    return static_cast<std::uint32_t>(result >> 32);
}

float RandomStream::Value() {
    // 24 random bits over 2^24 - 1 gives an exact float grid on [0, 1] with both ends reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Subtracts in 64 bits, since the distance between two ints may exceed an int. With span 6, a
    // draw of 0x80000000 maps to offset 3.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Multiply-shift mapping: unbiased enough for game use, and identical everywhere.
    const std::uint64_t r = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(r));
}

glm::vec3 RandomStream::InsideUnitSphere() {
    // Rejects points of the cube outside the sphere, so the number of draws per call varies.
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace engine
