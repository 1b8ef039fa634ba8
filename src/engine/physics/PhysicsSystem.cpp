/*
 * Owns the physics scene and makes itself the one current system for as long as it lives.
 * Construction brings in what is already enabled; after that, steps, unload notices and counts
 * pass straight to the scene.
 */
#include "engine/physics/PhysicsSystem.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine {

PhysicsSystem* PhysicsSystem::s_current = nullptr;

PhysicsSystem::PhysicsSystem() : EngineSystem(SlotType::Physics), _scene(std::make_unique<PhysicsScene>()) {
    assert(s_current == nullptr && "one physics system at a time");
    assert(Engine::Exists() && "a physics system runs in an engine");
    // Set before anything is registered, so code reached from Register already finds this system
    // through Current().
    s_current = this;
    Engine& engine = Engine::Current();
    // Bodies first, so that the colliders find them.
    for (Rigidbody* rigidbody : engine.FindObjectsOfType<Rigidbody>()) {
        // A body skipped here registers itself later, in Rigidbody::OnEnable.
        if (rigidbody->IsActiveAndEnabled()) _scene->Register(*rigidbody);
    }
    for (Collider* collider : engine.FindObjectsOfType<Collider>()) {
        if (collider->IsActiveAndEnabled()) _scene->Register(*collider);
    }
}

PhysicsSystem::~PhysicsSystem() {
    // Current() still returns this system while the scene is torn down. Clearing it afterwards
    // lets another system be constructed past the assert.
    _scene.reset();
    s_current = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() { return s_current; }

void PhysicsSystem::FixedStep(float dt) { _scene->Step(dt); }

void PhysicsSystem::BeforeWorldUnload() { _scene->BeforeWorldUnload(); }

std::size_t PhysicsSystem::BodyCount() const { return _scene->BodyCount(); }

std::size_t PhysicsSystem::ColliderCount() const { return _scene->ColliderCount(); }

std::size_t PhysicsSystem::CandidatePairCount() const { return _scene->CandidatePairCount(); }

std::size_t PhysicsSystem::ContactPairCount() const { return _scene->Contacts().PairCount(); }

}  // namespace engine
