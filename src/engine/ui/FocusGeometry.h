#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/ui/NavigationType.h"
#include "engine/ui/UIRect.h"

namespace engine {

// The geometric rules of keyboard and pad focus, on the rects of the focusable widgets in one
// space with y up (screen pixels flipped, or canvas units).
//
// Reading order: top to bottom, then left to right. Rects whose vertical centre lies within the
// span of the highest rect of a row belong to that row.
//
// A direction goes to the rect, of those whose centre lies ahead of the source's centre, with the
// least gap along the direction (from the source's leading edge to the rect's near edge; none
// when they overlap that way) plus twice the offset of the centres across it. Ties go to the
// earlier rect in reading order. Nothing ahead: no move.
class FocusGeometry {
public:
    static std::vector<std::size_t> ReadingOrder(const std::vector<UIRect>& rects);
    // Next and Previous step through the reading order and wrap around.
    static std::optional<std::size_t> Move(const std::vector<UIRect>& rects, std::size_t from, NavigationType type);
    // The rect whose centre is nearest to `point` (ties in reading order); none for no rects.
    static std::optional<std::size_t> Nearest(const std::vector<UIRect>& rects, const glm::vec2& point);
};

}  // namespace engine
