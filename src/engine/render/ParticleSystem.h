#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// Bursts and streams of small round sprites, simulated on the CPU. The system draws its random
// numbers from its own generator, seeded from the game's seed and the object's place in the
// world, so headless runs repeat exactly and the game's random source is left alone.
//
// A cycle lasts `duration` seconds: bursts fire at their times in it and `rateOverTime` emits
// continuously; a looping system starts the next cycle at once. Particles fade to `endAlpha`
// and shrink to `endSizeFactor` of their size over their life.
class ParticleSystem : public Component {
public:
    enum class ShapeType { Sphere, Cone };
    enum class SimulationSpaceType { World, Local };

    struct Burst {
        float time = 0.0f;
        int count = 10;
    };

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        Color color;
        float size = 0.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    Color startColor = Color::White();
    float startLifetime = 1.0f;
    float startSpeed = 3.0f;
    float startSize = 0.2f;
    // Relative spread (0..1) of each start value around its setting.
    float lifetimeVariation = 0.2f;
    float speedVariation = 0.3f;
    float sizeVariation = 0.3f;
    float endAlpha = 0.0f;
    float endSizeFactor = 0.5f;
    // Times the world's gravity (0, -9.81, 0).
    float gravityModifier = 0.0f;
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float rateOverTime = 0.0f;
    std::vector<Burst> bursts{Burst{}};
    int maxParticles = 300;
    // Sphere: outward in every direction from a ball of shapeRadius. Cone: up the object's +y,
    // spread by up to coneAngle degrees, from a disc of shapeRadius.
    ShapeType shape = ShapeType::Sphere;
    float shapeRadius = 0.0f;
    float coneAngle = 25.0f;
    SimulationSpaceType simulationSpace = SimulationSpaceType::World;
    bool useUnscaledTime = false;

    ~ParticleSystem() override;

    // Starts a cycle; does nothing while already playing.
    void Play();
    // Ends emission; live particles run out their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    // Playing or with live particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Positions are in world space, or in the object's space for a Local system.
    const std::vector<Particle>& Particles() const { return _particles; }
    Color CurrentColor(const Particle& particle) const;
    float CurrentSize(const Particle& particle) const;
    glm::vec3 WorldPosition(const Particle& particle) const;

    // Fixes the generator's seed (and restarts its stream).
    void SetRandomSeed(std::uint64_t seed);
    std::uint64_t RandomSeed() const { return _seed; }

    // Advances the simulation by `seconds`; the frame does this once per frame.
    void Simulate(float seconds);

    // Every system of an active object, enabled, in the order they became so.
    static const std::vector<ParticleSystem*>& Active();

protected:
    void Awake() override;
    void OnEnable() final;
    void OnDisable() final;
    void LateUpdate() override;

private:
    float NextFloat();
    float Vary(float value, float variation);
    glm::vec3 NextDirection();
    void Spawn();
    void EmitDue(float from, float to);

    std::vector<Particle> _particles;
    std::uint64_t _seed = 0;
    std::uint64_t _state = 0;
    bool _seedFixed = false;
    bool _playing = false;
    bool _emitting = false;
    float _cycleTime = 0.0f;
    bool _cycleFresh = false;
    float _rateDebt = 0.0f;
};

}  // namespace engine
