/*
 * Sets up an engine with physics and a step counter, builds small test objects and records their
 * contacts. Recorders append to the fixture's one events list, so entries of different objects
 * stand in the order in which the callbacks came. Tests advance physics through Steps, which
 * watches the counter, and the counter has to stay behind the physics system when that is
 * replaced.
 */
#include "PhysicsFixture.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"

namespace physics_test {

// Writes through log unchecked, so Record has to set it before the first callback arrives.
void ContactRecorder::Write(const char* event, const engine::Collider& other) {
    log->push_back(GetGameObject()->GetName() + ":" + event + ":" + other.GetGameObject()->GetName());
}

void ContactRecorder::Write(const char* event, const engine::Collision& collision) {
    collisions.push_back(collision);
    log->push_back(GetGameObject()->GetName() + ":" + event + ":" + collision.gameObject->GetName());
}

void PhysicsFixture::SetUp() {
    EngineFixture::SetUp();
    _physics = std::make_unique<engine::PhysicsSystem>();
    Engine().AddSystem(_physics.get());
    Engine().AddSystem(&_counter);
}

void PhysicsFixture::TearDown() {
    // The engine goes down first, while the physics system it was given still exists.
    EngineFixture::TearDown();
    _physics.reset();
}

void PhysicsFixture::ReinstallPhysics() {
    // Taken out here and added back last, so that the counter again comes after the new physics
    // system.
    Engine().RemoveSystem(&_counter);
    // The old system is destroyed before the new one is built, so the two do not exist side by
    // side.
    _physics.reset();
    _physics = std::make_unique<engine::PhysicsSystem>();
    Engine().AddSystem(_physics.get());
    Engine().AddSystem(&_counter);
}

void PhysicsFixture::RemovePhysics() { _physics.reset(); }

void PhysicsFixture::Steps(int count) {
    // The counter is a running total, so the target is relative: at 25, Steps(10) runs frames
    // until it reads 35. A count of zero or less runs none.
    const int target = _counter.steps + count;
    while (_counter.steps < target) Frames(1);
}

engine::GameObject* PhysicsFixture::StaticBox(const std::string& name, const glm::vec3& position,
                                              const glm::vec3& size, bool trigger) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // Placed before the collider is added, because rays do not see a later move until a step or
    // SyncTransforms.
    object->GetTransform()->SetPosition(position);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return object;
}

engine::GameObject* PhysicsFixture::StaticSphere(const std::string& name, const glm::vec3& position, float radius,
                                                 bool trigger) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetPosition(position);
    auto* sphere = object->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetTrigger(trigger);
    return object;
}

engine::GameObject* PhysicsFixture::Ball(const std::string& name, const glm::vec3& position, float radius, bool gravity) {
    engine::GameObject* object = StaticSphere(name, position, radius);
    object->AddComponent<engine::Rigidbody>()->SetUseGravity(gravity);
    return object;
}

engine::GameObject* PhysicsFixture::Crate(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                                          bool gravity) {
    engine::GameObject* object = StaticBox(name, position, size);
    object->AddComponent<engine::Rigidbody>()->SetUseGravity(gravity);
    return object;
}

ContactRecorder* PhysicsFixture::Record(engine::GameObject* object) {
    auto* recorder = object->AddComponent<ContactRecorder>();
    recorder->log = &events;
    return recorder;
}

int PhysicsFixture::Count(const std::string& entry) const {
    return static_cast<int>(std::count(events.begin(), events.end(), entry));
}

}  // namespace physics_test
