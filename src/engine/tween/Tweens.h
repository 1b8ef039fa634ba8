#pragma once

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Factories of the engine's tweens; each registers the tween with the engine's TweenManager and
// returns it for further configuration.
class Tweens {
public:
    static Tween& To(std::function<float()> getter, std::function<void(const float&)> setter, float end, float duration);
    static Tween& To(std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter, glm::vec2 end, float duration);
    static Tween& To(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, glm::vec3 end, float duration);
    static Tween& To(std::function<Color()> getter, std::function<void(const Color&)> setter, Color end, float duration);

    // Transform tweens; their target is the transform.
    static Tween& Move(Transform& transform, glm::vec3 position, float duration);
    static Tween& LocalMove(Transform& transform, glm::vec3 position, float duration);
    static Tween& Scale(Transform& transform, glm::vec3 scale, float duration);
    static Tween& Scale(Transform& transform, float scale, float duration);
    // Turns to Euler angles (degrees) the shortest way.
    static Tween& Rotate(Transform& transform, glm::vec3 eulerDegrees, float duration);
    static Tween& LocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration);

    static Sequence& NewSequence();

    // Kill all tweens of a target or id without completing them.
    static int Kill(const void* target, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
};

}  // namespace engine
