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
    static constexpr float TRIGGER_WIDTH = 0.8f;
    static constexpr float TRIGGER_HEIGHT = 0.45f;

    static FidgoObject* Create(engine::Transform* parent, const glm::vec3& localPosition, int number);
};

}  // namespace fidgo
