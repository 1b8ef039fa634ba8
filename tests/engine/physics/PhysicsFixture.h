#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace physics_test {

// Writes every trigger and contact callback of its object to a shared log, as
// "<object>:<event>:<other object>".
class ContactRecorder : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<engine::Collision> collisions;

    void OnTriggerEnter(engine::Collider& other) override { Write("enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Write("stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Write("exit", other); }
    void OnCollisionEnter(const engine::Collision& collision) override { Write("hit", collision); }
    void OnCollisionStay(const engine::Collision& collision) override { Write("touch", collision); }
    void OnCollisionExit(const engine::Collision& collision) override { Write("leave", collision); }

private:
    void Write(const char* event, const engine::Collider& other);
    void Write(const char* event, const engine::Collision& collision);
};

// A headless engine with a PhysicsSystem installed; steps are counted so that tests can run an
// exact number of physics steps.
class PhysicsFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::PhysicsSystem& Physics() { return *_physics; }
    // A fresh system: everything enabled joins it again.
    void ReinstallPhysics();
    void RemovePhysics();
    // Runs frames until `count` more physics steps have run.
    void Steps(int count);
    int StepCount() const { return _counter.steps; }

    engine::GameObject* StaticBox(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                                  bool trigger = false);
    engine::GameObject* StaticSphere(const std::string& name, const glm::vec3& position, float radius,
                                     bool trigger = false);
    // A dynamic body without gravity unless `gravity`.
    engine::GameObject* Ball(const std::string& name, const glm::vec3& position, float radius, bool gravity = false);
    engine::GameObject* Crate(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                              bool gravity = true);
    ContactRecorder* Record(engine::GameObject* object);
    int Count(const std::string& entry) const;

    std::vector<std::string> events;

private:
    // Counts the steps after physics has taken them.
    struct StepCounter : engine::EngineSystem {
        StepCounter() : EngineSystem(SlotType::Physics) {}
        int steps = 0;
        void FixedStep(float) override { ++steps; }
    };
    std::unique_ptr<engine::PhysicsSystem> _physics;
    StepCounter _counter;
};

}  // namespace physics_test
