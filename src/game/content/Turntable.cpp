#include "game/content/Turntable.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace fidgo {

void Turntable::Update() {
    engine::Transform* transform = GetTransform();
    const float degrees = degreesPerSecond * engine::Time::UnscaledDeltaTime();
    transform->SetLocalRotation(transform->GetLocalRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}

}  // namespace fidgo
