/*
 * Builds tweens from a getter, a setter, an end value and a way to mix two values, then registers
 * them with the current engine's manager. The getter is called when the tween first runs, not
 * here, so a delayed tween starts from the value at that moment. The transform versions wrap the
 * matching accessors and set the transform as target.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

template <class T>
struct Linear {
    // Does not clamp `t`, so overshooting curves work: from 2 to 4 at 1.1 gives 4.2.
    T operator()(const T& a, const T& b, float t) const { return a + (b - a) * t; }
};

struct ColorLerp {
    Color operator()(const Color& a, const Color& b, float t) const {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

// Negating a quaternion keeps its rotation, so flipping `b` when the dot product is negative picks
// the shorter arc.
struct QuatLerp {
    glm::quat operator()(const glm::quat& a, const glm::quat& b, float t) const {
        // Unclamped curves (back, elastic) overshoot: mix past the ends the same way.
        glm::quat to = glm::dot(a, b) < 0 ? -b : b;
        if (t >= 0 && t <= 1) return glm::normalize(glm::slerp(a, to, t));
        // Extends the straight line through both quaternions and scales the result back to unit
        // length.
        return glm::normalize(a + (to - a) * t);
    }
};

template <class T, class L>
Tween& AddValue(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration, L lerp) {
    auto tween = std::make_shared<ValueTween<T, L>>(std::move(getter), std::move(setter), end, duration, lerp);
    return Engine::Current().Tweens().Add(std::move(tween));
}

}  // namespace

// These overloads set no target: killing by target misses the tween and nothing checks liveness
// until the caller sets one. Whatever the two functions capture must outlive the tween.
Tween& Tweens::To(std::function<float()> getter, std::function<void(const float&)> setter, float end, float duration) {
    return AddValue<float>(std::move(getter), std::move(setter), end, duration, Linear<float>{});
}

Tween& Tweens::To(std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter, glm::vec2 end,
                  float duration) {
    return AddValue<glm::vec2>(std::move(getter), std::move(setter), end, duration, Linear<glm::vec2>{});
}

Tween& Tweens::To(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, glm::vec3 end,
                  float duration) {
    return AddValue<glm::vec3>(std::move(getter), std::move(setter), end, duration, Linear<glm::vec3>{});
}

Tween& Tweens::To(std::function<Color()> getter, std::function<void(const Color&)> setter, Color end, float duration) {
    return AddValue<Color>(std::move(getter), std::move(setter), end, duration, ColorLerp{});
}

// The lambdas hold a raw pointer. Setting the target makes Advance end the tween, before calling
// them, once the transform is destroyed.
Tween& Tweens::Move(Transform& transform, glm::vec3 position, float duration) {
    Transform* t = &transform;
    return AddValue<glm::vec3>([t] { return t->GetPosition(); }, [t](const glm::vec3& v) { t->SetPosition(v); },
                               position, duration, Linear<glm::vec3>{})
        .SetTarget(t);
}

Tween& Tweens::LocalMove(Transform& transform, glm::vec3 position, float duration) {
    Transform* t = &transform;
    return AddValue<glm::vec3>([t] { return t->GetLocalPosition(); },
                               [t](const glm::vec3& v) { t->SetLocalPosition(v); }, position, duration,
                               Linear<glm::vec3>{})
        .SetTarget(t);
}

Tween& Tweens::Scale(Transform& transform, glm::vec3 scale, float duration) {
    Transform* t = &transform;
    return AddValue<glm::vec3>([t] { return t->GetLocalScale(); }, [t](const glm::vec3& v) { t->SetLocalScale(v); },
                               scale, duration, Linear<glm::vec3>{})
        .SetTarget(t);
}

Tween& Tweens::Scale(Transform& transform, float scale, float duration) {
    return Scale(transform, glm::vec3(scale), duration);
}

// Converts the angles once, up front, and blends quaternions, so a turn beyond 180 degrees is not
// played as written: 270 degrees from rest turns 90 the other way.
Tween& Tweens::Rotate(Transform& transform, glm::vec3 eulerDegrees, float duration) {
    Transform* t = &transform;
    return AddValue<glm::quat>([t] { return t->GetRotation(); }, [t](const glm::quat& q) { t->SetRotation(q); },
                               EulerToQuat(eulerDegrees), duration, QuatLerp{})
        .SetTarget(t);
}

Tween& Tweens::LocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration) {
    Transform* t = &transform;
    return AddValue<glm::quat>([t] { return t->GetLocalRotation(); },
                               [t](const glm::quat& q) { t->SetLocalRotation(q); }, EulerToQuat(eulerDegrees),
                               duration, QuatLerp{})
        .SetTarget(t);
}

Sequence& Tweens::NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    // The cast holds because Add returns the same object it was given.
    return static_cast<Sequence&>(Engine::Current().Tweens().Add(std::move(sequence)));
}

int Tweens::Kill(const void* target, bool complete) { return Engine::Current().Tweens().KillByTarget(target, complete); }

int Tweens::Kill(const std::string& id, bool complete) { return Engine::Current().Tweens().KillById(id, complete); }

}  // namespace engine
