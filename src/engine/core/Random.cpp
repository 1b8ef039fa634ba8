/*
 * Forwards the static random calls to one stream shared by the whole process, so callers are not
 * independent of each other.
 */
#include "engine/core/Random.h"

#include "engine/core/RandomStream.h"

namespace engine {
namespace {

RandomStream& Global() {
    // Built with 1 on first use, so draws made before any Seed start from there.
    static RandomStream stream(1);
    return stream;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Global().Seed(seed); }
std::uint64_t Random::CurrentSeed() { return Global().CurrentSeed(); }
std::uint32_t Random::NextUInt() { return Global().NextUInt(); }
float Random::Value() { return Global().Value(); }
float Random::Range(float min, float max) { return Global().Range(min, max); }
int Random::Range(int min, int maxExclusive) { return Global().Range(min, maxExclusive); }
glm::vec3 Random::InsideUnitSphere() { return Global().InsideUnitSphere(); }

}  // namespace engine
