/*
 * Simulates particles and decides when new ones appear. Play only arms a cycle; Simulate, run from
 * LateUpdate, moves the living, removes the expired and then lets EmitDue spawn what has fallen
 * due. All random values come from one stream in `_state`, so adding, removing or reordering draws
 * changes every later particle of a seeded run.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/EnabledList.h"

namespace engine {
namespace {

constexpr glm::vec3 GRAVITY{0.0f, -9.81f, 0.0f};
// A looping cycle shorter than this would emit without end in one frame.
constexpr float MINIMUM_DURATION = 0.01f;

// Each step can be undone, so different inputs give different results, while similar inputs end up
// far apart.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
}

// FNV-1a over the names and sibling indices from the object up to its root.
std::uint64_t PlaceHash(const GameObject& object) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 0x100000001B3ull;
    };
    for (const Transform* t = object.GetTransform(); t != nullptr; t = t->GetParent()) {
        for (char c : t->GetGameObject()->GetName()) add(static_cast<unsigned char>(c));
        const int sibling = t->GetSiblingIndex();
        // Goes in lowest byte first, whatever the machine's byte order. The index tells apart
        // siblings with the same name.
        for (int shift = 0; shift < 32; shift += 8) add(static_cast<unsigned char>(sibling >> shift));
        add('/');
    }
    return hash;
}

}  // namespace

// A pointer left in the list would dangle.
ParticleSystem::~ParticleSystem() { EnabledList<ParticleSystem>::Remove(this); }

const std::vector<ParticleSystem*>& ParticleSystem::Active() { return EnabledList<ParticleSystem>::Items(); }

void ParticleSystem::Awake() {
    // A seed set before Awake wins over the derived one.
    if (!_seedFixed) {
        _seed = Mix(Random::CurrentSeed() ^ PlaceHash(*GetGameObject()));
        _state = _seed;
    }
}

void ParticleSystem::OnEnable() {
    EnabledList<ParticleSystem>::Add(this);
    // Disabling stops the system, so each enabling starts a new cycle.
    if (playOnAwake) Play();
}

// Hidden particles would reappear frozen in mid-air: an inactive system lets them go.
void ParticleSystem::OnDisable() {
    EnabledList<ParticleSystem>::Remove(this);
    Stop(true);
}

void ParticleSystem::LateUpdate() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleSystem::SetRandomSeed(std::uint64_t seed) {
    _seed = seed;
    _state = seed;
    _seedFixed = true;
}

float ParticleSystem::NextFloat() {
    // SplitMix64 step; 24 bits make an exact float in [0, 1).
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / 16777216.0f;
}

// Speed 3 with variation 0.3 gives 2.1 to 3.9. A number is drawn even when the variation is 0.
float ParticleSystem::Vary(float value, float variation) {
    return value * (1.0f + std::clamp(variation, 0.0f, 1.0f) * (2.0f * NextFloat() - 1.0f));
}

// An even height and an even angle spread directions evenly over the sphere. The max keeps
// rounding from putting a negative number under the root.
glm::vec3 ParticleSystem::NextDirection() {
    const float z = 2.0f * NextFloat() - 1.0f;
    const float a = 2.0f * std::numbers::pi_v<float> * NextFloat();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

void ParticleSystem::Play() {
    if (_playing) return;
    _playing = true;
    _emitting = true;
    _cycleTime = 0.0f;
    _cycleFresh = true;
    _rateDebt = 0.0f;
}

// Simulate does not look at `_playing`, so remaining particles keep moving and ageing.
void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // When full, the particle is skipped without drawing any random numbers.
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    glm::vec3 direction, offset;
    if (shape == ShapeType::Cone) {
        const float spread = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)) * NextFloat();
        const float around = 2.0f * std::numbers::pi_v<float> * NextFloat();
        direction = {std::sin(spread) * std::cos(around), std::cos(spread), std::sin(spread) * std::sin(around)};
        // The root spreads particles evenly over the disc: a draw of 0.25 gives half the radius,
        // which encloses a quarter of the area. The cube root below does the same for a ball's
        // volume.
        const float r = shapeRadius * std::sqrt(NextFloat());
        offset = glm::vec3(std::cos(around), 0.0f, std::sin(around)) * r;
    } else {
        direction = NextDirection();
        offset = direction * (shapeRadius * std::cbrt(NextFloat()));
    }
    Particle p;
    p.position = offset;
    p.velocity = direction * Vary(startSpeed, speedVariation);
    // World particles are placed once, at birth, and do not follow the object afterwards. Only the
    // rotation is applied to the velocity, so the object's scale does not change the speed.
    if (simulationSpace == SimulationSpaceType::World) {
        const Transform* t = GetTransform();
        p.position = t->TransformPoint(offset);
        p.velocity = t->GetRotation() * p.velocity;
    }
    p.color = startColor;
    p.size = Vary(startSize, sizeVariation);
    // Kept above 0 because age is divided by it.
    p.lifetime = std::max(Vary(startLifetime, lifetimeVariation), 1e-3f);
    _particles.push_back(p);
}

// Emits what falls due in (from, to] of the cycle; bursts at time 0 fire with the cycle's first
// step.
void ParticleSystem::EmitDue(float from, float to) {
    for (const Burst& burst : bursts) {
        // The interval excludes `from`, so a burst on the border of two steps fires once. A burst
        // at 0 would then never be due, hence the fresh flag.
        const bool due = burst.time > from || (_cycleFresh && burst.time <= 0.0f);
        if (due && burst.time <= to) Emit(burst.count);
    }
    _cycleFresh = false;
    // Carries fractions over: at 50 per second, a step of 0.016 s adds 0.8 and emits nothing; the
    // next reaches 1.6, emits one and keeps 0.6.
    _rateDebt += std::max(rateOverTime, 0.0f) * (to - from);
    const int whole = static_cast<int>(_rateDebt);
    _rateDebt -= static_cast<float>(whole);
    Emit(whole);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0.0f) seconds = 0.0f;
    const glm::vec3 pull = GRAVITY * gravityModifier * seconds;
    // The living move before emission, so new particles are first seen at their starting point
    // with age 0.
    for (Particle& p : _particles) {
        p.age += seconds;
        p.velocity += pull;
        p.position += p.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_emitting) {
        const float cycle = std::max(duration, MINIMUM_DURATION);
        float left = seconds;
        // Splits the step at cycle ends. With a cycle of 1 s, at 0.9 and a step of 0.3, it emits
        // for 0.9 to 1.0 and then for 0 to 0.2.
        for (;;) {
            const float end = std::min(_cycleTime + left, cycle);
            EmitDue(_cycleTime, end);
            left -= end - _cycleTime;
            _cycleTime = end;
            if (_cycleTime < cycle) break;
            if (!looping) {
                _emitting = false;
                break;
            }
            _cycleTime = 0.0f;
            _cycleFresh = true;
            // A step ending exactly on the border leaves the bursts at 0 to the next call.
            if (left <= 0.0f) break;
        }
    }
    // A system that no longer emits counts as playing until its last particle is gone.
    if (!_emitting && _particles.empty()) _playing = false;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = p.color;
    // Scales the starting alpha: with endAlpha 0, half is left at half the lifetime.
    c.a *= Lerp(1.0f, endAlpha, Clamp01(p.age / p.lifetime));
    return c;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    return p.size * Lerp(1.0f, endSizeFactor, Clamp01(p.age / p.lifetime));
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpaceType::Local ? GetTransform()->TransformPoint(p.position) : p.position;
}

}  // namespace engine
