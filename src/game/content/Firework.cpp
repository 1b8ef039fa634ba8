/*
 * Plays a repeating firework on unscaled time, driven by one signed clock per launcher: negative
 * while waiting, counting up from zero while climbing. CreateShow makes the launchers inactive,
 * Awake builds two particle children under each, one that moves as the shell and leaves the trail,
 * one for the bursts, and OnEnable sets the clock to the start delay. Update then moves the shell
 * and, at the top, calls Explode, which emits the burst where the shell stands before the next
 * wait begins.
 */
#include "game/content/Firework.h"

#include <array>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace fidgo {
namespace {

constexpr std::array<engine::Color, 6> PALETTE{{
    {1.0f, 0.36f, 0.62f, 1.0f},
    {1.0f, 0.82f, 0.22f, 1.0f},
    {0.32f, 0.86f, 1.0f, 1.0f},
    {0.55f, 1.0f, 0.38f, 1.0f},
    {0.74f, 0.48f, 1.0f, 1.0f},
    {1.0f, 0.56f, 0.2f, 1.0f},
}};
constexpr engine::Color SPARKLE{1.0f, 0.96f, 0.82f, 1.0f};
constexpr int BALL_PARTICLES = 56;
constexpr int SPARKLE_PARTICLES = 16;
constexpr float BALL_SPEED = 2.3f;
constexpr float SPARKLE_SPEED = 1.1f;
constexpr float TRAIL_RATE = 45.0f;

struct Launcher {
    glm::vec3 position;
    float delay;
    float height;
};
// In front of the camera, in its frame: beyond the character of the close framing, bursting in
// the upper part of the picture around it.
constexpr std::array<Launcher, 5> SHOW{{
    {{-2.4f, 0.6f, 10.5f}, 0.0f, 3.2f},
    {{2.5f, 0.9f, 12.0f}, 0.55f, 3.6f},
    {{0.2f, 0.3f, 13.5f}, 1.1f, 3.0f},
    {{-4.6f, 1.2f, 16.0f}, 0.8f, 4.2f},
    {{4.4f, 1.0f, 15.0f}, 1.4f, 4.0f},
}};

engine::ParticleSystem* AddParticles(engine::GameObject& object) {
    auto* particles = object.AddComponent<engine::ParticleSystem>();
    particles->useUnscaledTime = true;
    return particles;
}

}  // namespace

std::vector<engine::Transform*> Firework::CreateShow(engine::Transform* camera) {
    std::vector<engine::Transform*> launchers;
    for (std::size_t i = 0; i < SHOW.size(); ++i) {
        engine::GameObject* object = engine::GameObject::Create("Firework_" + std::to_string(i + 1), camera);
        object->GetTransform()->SetLocalPosition(SHOW[i].position);
        auto* firework = object->AddComponent<Firework>();
        firework->delaySeconds = SHOW[i].delay;
        firework->riseHeight = SHOW[i].height;
        // Offsets 0, 2, 4, 6 and 8 wrap over the six colours, so the five launchers open with
        // entries 0, 2, 4, 0 and 2.
        firework->paletteOffset = static_cast<int>(2 * i);
        // The fields are set before the object is activated for the show, so the OnEnable of that
        // moment counts down from this launcher's own delay.
        object->SetActive(false);
        launchers.push_back(object->GetTransform());
    }
    return launchers;
}

void Firework::Awake() {
    engine::GameObject* shell = engine::GameObject::Create("Shell", GetTransform());
    _shell = shell->GetTransform();
    engine::ParticleSystem* trail = AddParticles(*shell);
    trail->looping = true;
    trail->bursts.clear();
    // No trail until Update raises the rate at the start of a climb.
    trail->rateOverTime = 0.0f;
    trail->startColor = SPARKLE;
    trail->startLifetime = 0.4f;
    trail->startSpeed = 0.35f;
    trail->startSize = 0.13f;
    trail->endSizeFactor = 0.2f;
    trail->gravityModifier = 0.15f;
    // At 45 a second living 0.4 s, about 18 trail particles are alive at once, well under this
    // cap.
    trail->maxParticles = 40;
    _trail = trail;

    engine::GameObject* burst = engine::GameObject::Create("Burst", GetTransform());
    engine::ParticleSystem* ball = AddParticles(*burst);
    ball->playOnAwake = false;
    ball->bursts.clear();
    ball->startLifetime = 1.2f;
    ball->lifetimeVariation = 0.25f;
    ball->speedVariation = 0.12f;
    ball->startSize = 0.24f;
    ball->endSizeFactor = 0.35f;
    ball->gravityModifier = 0.22f;
    // Room for two whole bursts, 2 * (56 + 16) = 144.
    ball->maxParticles = 2 * (BALL_PARTICLES + SPARKLE_PARTICLES);
    _burst = ball;
}

// Reactivation starts the cycle over with the delay, but _launches is kept, so the colours go on
// from where they were.
void Firework::OnEnable() {
    _clock = -delaySeconds;
    _rising = false;
    if (engine::Transform* shell = _shell.Get()) shell->SetLocalPosition(glm::vec3(0.0f));
}

void Firework::Update() {
    engine::Transform* shell = _shell.Get();
    engine::ParticleSystem* trail = _trail.Get();
    if (shell == nullptr || trail == nullptr) return;
    _clock += engine::Time::UnscaledDeltaTime();
    if (!_rising) {
        if (_clock < 0.0f) return;
        _rising = true;
        // Drops the frame's overshoot past zero, so the climb starts from the bottom.
        _clock = 0.0f;
        trail->rateOverTime = TRAIL_RATE;
    }
    // The shell slows as it climbs, straight up in the world whatever the camera's tilt.
    const float t = engine::Clamp01(_clock / riseSeconds);
    // At half the time, t = 0.5 gives 1 - 0.25 = 0.75 of the height. riseSeconds must not be zero,
    // as a climb's first frame divides 0 by it.
    const float height = riseHeight * (1.0f - (1.0f - t) * (1.0f - t));
    shell->SetPosition(GetTransform()->GetPosition() + engine::kUp * height);
    if (t < 1.0f) return;
    // Called after the move above, because Explode reads the burst's place from the shell.
    Explode();
    trail->rateOverTime = 0.0f;
    _rising = false;
    _clock = -pauseSeconds;
}

void Firework::Explode() {
    engine::ParticleSystem* ball = _burst.Get();
    engine::Transform* shell = _shell.Get();
    if (ball == nullptr || shell == nullptr) return;
    ball->GetTransform()->SetPosition(shell->GetPosition());
    ball->startColor = PALETTE[static_cast<std::size_t>(_launches + paletteOffset) % PALETTE.size()];
    ball->startSpeed = BALL_SPEED;
    ball->Emit(BALL_PARTICLES);
    // One system emits both parts of the burst, so colour and speed change between the two calls.
    ball->startColor = SPARKLE;
    ball->startSpeed = SPARKLE_SPEED;
    ball->Emit(SPARKLE_PARTICLES);
    ++_launches;
}

}  // namespace fidgo
