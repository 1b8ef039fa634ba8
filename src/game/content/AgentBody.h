#pragma once

#include <glm/vec3.hpp>

namespace engine {
class NavMeshAgent;
}

namespace fidgo {

// How a character's body and its navigation agent share the motion: while the agent walks, the
// body takes the agent's horizontal velocity and no vertical speed of its own, and carries the
// character through the physics step (so that it meets others with that speed) instead of the
// agent placing it ahead of the step. A kinematic body is only placed.
class AgentBody {
public:
    // The navigation system's object-moved hook: true when the body carries the object.
    static bool Follow(engine::NavMeshAgent& agent, const glm::vec3& velocity);
};

}  // namespace fidgo
