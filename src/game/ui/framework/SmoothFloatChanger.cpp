/*
 * Moves a float toward its target by a share of the remaining distance, so steps shrink as it
 * nears.
 */
#include "game/ui/framework/SmoothFloatChanger.h"

#include <cmath>

#include "engine/core/Time.h"

namespace fidgo {

bool SmoothFloatChanger::UpdateValue() {
    if (curValue == newValue) return false;
    curValue += (newValue - curValue) / 15.0f;
    return true;
}

bool SmoothFloatChanger::UpdateValue(float speed) {
    if (curValue == newValue) return false;
    const float d = newValue - curValue;
    const float sign = d >= 0 ? 1.0f : -1.0f;
    // At speed 5 and a 0.02 s frame this covers a tenth of the distance.
    curValue += sign * engine::Time::DeltaTime() * std::abs(d) * speed;
    return true;
}

}  // namespace fidgo
