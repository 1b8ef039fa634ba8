#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace fidgo {

class FidgoObject;

// Builds one bubble: the component at its base, the dome that rises and sinks, and the trigger
// the characters touch.
class BubbleFactory {
public:
    static constexpr float TRIGGER_RADIUS = 0.36f;
    static constexpr float TRIGGER_CENTER_HEIGHT = 0.12f;

    static FidgoObject* Create(engine::Transform* parent, const glm::vec3& localPosition, int number);
};

}  // namespace fidgo
