#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace fidgo {

// The loading screens' progress display: with n bubbles, bubble i (1..n) is lit exactly when the
// progress reaches i / (n + 1), computed in single precision.
class ProgressBubbles {
public:
    static void ChangeVisualLoad(const std::vector<engine::Ref<engine::Image>>& bubbles, float value);
};

}  // namespace fidgo
