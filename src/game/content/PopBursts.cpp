/*
 * Throws a puff of particles at each popped bubble that the picture shows, from a ring of emitters
 * made in Awake. The pop event leads to Burst, which drops pops out of sight, takes the next
 * emitter in turn and restarts it at the bubble. A change of owner gets a bigger, faster puff and
 * a second emission of sparks from the same emitter.
 */
#include "game/content/PopBursts.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/match/FidgoObject.h"

namespace fidgo {
namespace {

// Bursts rise from the top of the dome.
constexpr glm::vec3 BURST_LIFT{0.0f, 0.3f, 0.0f};
constexpr float SMALL_SPEED = 2.0f;
constexpr float BIG_SPEED = 4.0f;
constexpr float SPARK_SPEED = 5.0f;
constexpr engine::Color SPARK_COLOR{1.0f, 1.0f, 0.94f, 1.0f};
// How far past the picture's edges a pop still shows (a burst reaches into view).
constexpr float VIEW_MARGIN = 0.1f;

}  // namespace

void PopBursts::Awake() {
    for (int i = 0; i < POOL_SIZE; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Burst_" + std::to_string(i + 1), GetTransform());
        auto* particles = object->AddComponent<engine::ParticleSystem>();
        particles->playOnAwake = false;
        // No playback on awake and no scheduled bursts: particles come only from the Emit calls in
        // Burst.
        particles->bursts.clear();
        // Room for the largest case, 26 + 8 = 34 particles from one emitter.
        particles->maxParticles = BIG_BURST + SPARKS;
        particles->startLifetime = 0.6f;
        particles->startSize = 0.34f;
        particles->endSizeFactor = 0.2f;
        particles->gravityModifier = 0.9f;
        particles->shapeRadius = 0.15f;
        _emitters.emplace_back(particles);
    }
}

void PopBursts::OnEnable() {
    _listener = FidgoObject::Popped().Add(this, [this](FidgoObject& bubble, const FidgoObject::Pop& pop) {
        Burst(bubble.GetTransform()->GetPosition(), pop.color, pop.OwnerChanged());
    });
}

void PopBursts::OnDisable() { FidgoObject::Popped().Remove(_listener); }

engine::ParticleSystem* PopBursts::Emitter(std::size_t index) const {
    return index < _emitters.size() ? _emitters[index].Get() : nullptr;
}

bool PopBursts::InView(const glm::vec3& position) {
    const engine::Camera* camera = engine::Camera::Main();
    // Without a main camera there is nothing to judge by, so the pop counts as visible.
    if (camera == nullptr) return true;
    const glm::vec3 v = camera->WorldToViewportPoint(position);
    // The depth test is needed because a point behind the camera can also project into the 0 to 1
    // range.
    return v.z > 0.0f && v.x > -VIEW_MARGIN && v.x < 1.0f + VIEW_MARGIN && v.y > -VIEW_MARGIN && v.y < 1.0f + VIEW_MARGIN;
}

void PopBursts::Burst(const glm::vec3& position, const engine::Color& color, bool big) {
    // Bursts show only in the picture; without one they are not worth their particles.
    if (_emitters.empty() || !engine::RenderSystem::IsWorldShown() || !InView(position)) return;
    engine::ParticleSystem* particles = _emitters[_next].Get();
    // Moves on before the null check, so a lost emitter costs one burst and does not block the
    // ring. The empty check above keeps the modulo from dividing by zero.
    _next = (_next + 1) % _emitters.size();
    if (particles == nullptr) return;
    particles->GetTransform()->SetPosition(position + BURST_LIFT);
    // Drops what is left of this emitter's earlier burst, which would otherwise take up room under
    // maxParticles.
    particles->Clear();
    particles->startColor = color;
    particles->startSpeed = big ? BIG_SPEED : SMALL_SPEED;
    particles->Emit(big ? BIG_BURST : SMALL_BURST);
    if (!big) return;
    // Set after the first Emit, so that the puff takes the popper's colour and only the sparks
    // take this one.
    particles->startColor = SPARK_COLOR;
    particles->startSpeed = SPARK_SPEED;
    particles->Emit(SPARKS);
}

}  // namespace fidgo
