/*
 * Runs a time point toward its target in steps that shrink with the distance, down to a fixed
 * minimum.
 */
#include "game/ui/framework/SmoothTimeDateChanger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace fidgo {

bool SmoothTimeDateChanger::UpdateValue() {
    using Seconds = std::chrono::duration<double>;
    if (curValue == newValue) return false;
    const float d = static_cast<float>(std::chrono::duration_cast<Seconds>(newValue - curValue).count());
    const float sign = d >= 0 ? 1.0f : -1.0f;
    // In a 0.02 s frame, 100 s left give a step of 2 s, while 30 s left give 0.6 s, raised to 1.
    const float step = sign * std::max(std::abs(d) * engine::Time::DeltaTime(), 1.0f);
    curValue += std::chrono::duration_cast<DateTime::duration>(Seconds(step));
    if (std::abs(std::chrono::duration_cast<Seconds>(newValue - curValue).count()) < 2.0) curValue = newValue;
    return true;
}

}  // namespace fidgo
