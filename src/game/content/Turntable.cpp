/*
 * Turns the object a little further on each update while the world is shown.
 */
#include "game/content/Turntable.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace fidgo {

void Turntable::Update() {
    if (!engine::RenderSystem::IsWorldShown()) return;
    engine::Transform* transform = GetTransform();
    const float degrees = degreesPerSecond * engine::Time::UnscaledDeltaTime();
    // The step multiplies on the right, so it acts about the object's own y axis, even when
    // tilted.
    transform->SetLocalRotation(transform->GetLocalRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}

}  // namespace fidgo
