#pragma once

namespace engine {

// Easing curves. OutQuad is the default of every tween.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    OutBounce,
    OutElastic,
};

constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// Maps linear progress t in [0, 1] to eased progress (0 at 0, 1 at 1).
float Evaluate(Ease ease, float t);

// Parses a curve's name as the data writes it ("Linear", "OutQuad", ...); false when unknown.
bool ParseEase(const char* name, Ease& out);

}  // namespace engine
