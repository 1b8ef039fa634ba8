#include "game/ui/framework/SmoothInt64Changer.h"

#include <algorithm>
#include <cmath>

namespace fidgo {

bool SmoothInt64Changer::UpdateValue() {
    if (curValue == newValue) return false;
    const float d = static_cast<float>(newValue - curValue);
    const float sign = d >= 0 ? 1.0f : -1.0f;
    // The minimum of 1 keeps short distances moving: at 3 left, a fifth is 0.6 and would truncate
    // to 0. At 12 left the step is 2.
    curValue += static_cast<std::int64_t>(std::trunc(sign * std::max(std::abs(d) / 5.0f, 1.0f)));
    if (std::abs(newValue - curValue) < 2) curValue = newValue;
    return true;
}

}  // namespace fidgo
