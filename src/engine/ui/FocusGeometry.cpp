/*
 * Picks which rect the focus goes to, working on indices into the caller's list and keeping no
 * state. ReadingOrder sorts the rects into rows, and the other two methods build on it: Move steps
 * through that order or scores candidates along an axis, and Nearest uses it to settle ties. The
 * returned indices refer to the list as passed in, so the caller must not reorder it in between.
 */
#include "engine/ui/FocusGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Less than this ahead counts as level with the source (rounding of laid-out rects).
constexpr float AHEAD_EPSILON = 0.5f;
// Makes sideways offset cost double, so a rect straight ahead beats a closer one well off to the
// side.
constexpr float ACROSS_WEIGHT = 2.0f;

glm::vec2 DirectionOf(NavigationType type) {
    switch (type) {
        case NavigationType::Up: return {0.0f, 1.0f};
        case NavigationType::Down: return {0.0f, -1.0f};
        case NavigationType::Left: return {-1.0f, 0.0f};
        case NavigationType::Right: return {1.0f, 0.0f};
        case NavigationType::Next:
        // These two have no axis; Move handles them before it asks for a direction.
        case NavigationType::Previous: break;
    }
    return {0.0f, 0.0f};
}

// How far the rect reaches along `direction` (a unit axis): the coordinate of its leading edge,
// signed so that larger is further.
float Reach(const UIRect& rect, const glm::vec2& direction) {
    return std::max(glm::dot(rect.min, direction), glm::dot(rect.max, direction));
}

}  // namespace

std::vector<std::size_t> FocusGeometry::ReadingOrder(const std::vector<UIRect>& rects) {
    std::vector<std::size_t> rest(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) rest[i] = i;
    // Sorting by top edge first puts the highest remaining rect at the front, which the row loop
    // below relies on.
    std::stable_sort(rest.begin(), rest.end(), [&rects](std::size_t a, std::size_t b) {
        if (rects[a].max.y != rects[b].max.y) return rects[a].max.y > rects[b].max.y;
        return rects[a].min.x < rects[b].min.x;
    });
    std::vector<std::size_t> order;
    order.reserve(rects.size());
    while (!rest.empty()) {
        // The highest rect left leads the next row; the row is read left to right.
        const float rowBottom = rects[rest.front()].min.y;
        // The front rect's own centre is not below its bottom edge, so each pass takes at least
        // one rect and the loop ends. The stable partition leaves the rest sorted by top edge for
        // the next row.
        const auto rowEnd = std::stable_partition(
            rest.begin(), rest.end(), [&rects, rowBottom](std::size_t i) { return rects[i].Center().y >= rowBottom; });
        std::stable_sort(rest.begin(), rowEnd,
                         [&rects](std::size_t a, std::size_t b) { return rects[a].Center().x < rects[b].Center().x; });
        order.insert(order.end(), rest.begin(), rowEnd);
        rest.erase(rest.begin(), rowEnd);
    }
    return order;
}

std::optional<std::size_t> FocusGeometry::Move(const std::vector<UIRect>& rects, std::size_t from, NavigationType type) {
    // This also turns away an empty list, which would otherwise reach the modulo with a count of
    // zero.
    if (from >= rects.size()) return std::nullopt;
    const std::vector<std::size_t> order = ReadingOrder(rects);
    if (type == NavigationType::Next || type == NavigationType::Previous) {
        const auto at = static_cast<std::size_t>(std::find(order.begin(), order.end(), from) - order.begin());
        const std::size_t count = order.size();
        // Adding count before subtracting one keeps the unsigned value from wrapping below zero:
        // Previous from position 0 of 3 gives (0 + 2) % 3 = 2. A lone rect leads back to itself.
        return order[(type == NavigationType::Next ? at + 1 : at + count - 1) % count];
    }

    const glm::vec2 direction = DirectionOf(type);
    const UIRect& source = rects[from];
    const glm::vec2 origin = source.Center();
    const float sourceReach = Reach(source, direction);
    std::optional<std::size_t> best;
    float bestScore = std::numeric_limits<float>::max();
    // In reading order, so that the first of equal candidates wins.
    for (std::size_t index : order) {
        const UIRect& rect = rects[index];
        const glm::vec2 delta = rect.Center() - origin;
        if (index == from || glm::dot(delta, direction) < AHEAD_EPSILON) continue;
        // Reach along the opposite direction, negated, is the near edge. Going right from a source
        // ending at x 100 to a rect spanning 130 to 200 gives 130 - 100 = 30; overlapping rects
        // clamp to 0.
        const float gap = std::max(0.0f, -Reach(rect, -direction) - sourceReach);
        const float across = std::abs(delta.x * direction.y - delta.y * direction.x);
        const float score = gap + ACROSS_WEIGHT * across;
        // The strict comparison keeps the earlier rect in reading order when scores are equal.
        if (score < bestScore) {
            best = index;
            bestScore = score;
        }
    }
    return best;
}

std::optional<std::size_t> FocusGeometry::Nearest(const std::vector<UIRect>& rects, const glm::vec2& point) {
    std::optional<std::size_t> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t index : ReadingOrder(rects)) {
        const float distance = glm::distance(rects[index].Center(), point);
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace engine
