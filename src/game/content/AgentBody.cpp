/*
 * Copies the agent's horizontal velocity to its rigidbody; with no body or a kinematic one it
 * changes nothing and returns false.
 */
#include "game/content/AgentBody.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

namespace fidgo {

bool AgentBody::Follow(engine::NavMeshAgent& agent, const glm::vec3& velocity) {
    auto* body = agent.GetGameObject()->GetComponent<engine::Rigidbody>();
    if (body == nullptr || body->IsKinematic()) return false;
    body->SetVelocity({velocity.x, 0.0f, velocity.z});
    return true;
}

}  // namespace fidgo
