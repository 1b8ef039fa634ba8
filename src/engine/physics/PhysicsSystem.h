#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"

namespace engine {

class PhysicsScene;

// Runs rigid-body physics in the frame's fixed steps once added to the engine. Constructing one
// makes it the current physics (one at a time) and brings in the colliders and bodies that are
// already enabled; from then on they join and leave as they are enabled and disabled. Destroying it takes every body
// and collider out of physics, leaving the objects themselves alone.
//
// Each FixedStep: teleports and moved colliders, forces and gravity, one Bullet step, the bodies'
// poses back to their transforms, then the trigger and contact callbacks (see PhysicsScene).
class PhysicsSystem final : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The installed system, or null.
    static PhysicsSystem* Current();

    void FixedStep(float dt) override;
    void BeforeWorldUnload() override;

    // Simulated bodies and colliders; the pairs of Bullet objects whose boxes overlap and that go
    // on to the exact test; and the pairs of colliders that touched at the last step.
    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;
    std::size_t CandidatePairCount() const;
    std::size_t ContactPairCount() const;

private:
    std::unique_ptr<PhysicsScene> _scene;

    static PhysicsSystem* s_current;
};

}  // namespace engine
