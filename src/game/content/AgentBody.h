#pragma once

#include <glm/vec3.hpp>

namespace engine {
class NavMeshAgent;
}  // namespace engine

namespace fidgo {

// How a bot's body and its navigation agent share the bot: the agent places the object every
// step, so the body keeps no velocity of its own; physics would otherwise carry it as far again
// through the step, and the bot would walk at twice its speed. Contacts still push it, and the
// agent follows where they put it. The navigation system's object-moved hook.
class AgentBody {
public:
    static void Follow(engine::NavMeshAgent& agent, const glm::vec3& velocity);
};

}  // namespace fidgo
