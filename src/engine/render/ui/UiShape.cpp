/*
 * Builds shapes as functions that return a signed distance, each paired with a bounding box. The
 * combining methods wrap copies of their operands' functions in a new one, so a result doesn't
 * depend on the operands staying alive, and a query runs down through the whole nest. The box
 * matters as much as the distance: the painter visits only pixels around it, and Union uses it to
 * skip work, so a box that is too small cuts parts of the shape off.
 */
#include "engine/render/ui/UiShape.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

// The point of a circle `angle` degrees clockwise from straight up (y down).
glm::vec2 OnCircle(glm::vec2 center, float radius, float degrees) {
    // With y down, 0 degrees gives (0, -radius), the top, and 90 degrees gives (radius, 0), the
    // right.
    const float a = glm::radians(degrees);
    return center + radius * glm::vec2(std::sin(a), -std::cos(a));
}

// How far a point lies outside a box (0 inside it): no point of a shape within the box is nearer.
float DistanceToBox(glm::vec2 p, glm::vec2 lo, glm::vec2 hi) {
    // On each axis at most one of the two differences is positive, and the outer max drops
    // negatives: for a box from 0 to 10, the point (13,14) leaves (3,4), a distance of 5.
    return glm::length(glm::max(glm::max(lo - p, p - hi), 0.0f));
}

// The list must not be empty, since the search starts from its first point.
std::pair<glm::vec2, glm::vec2> BoundsOf(const std::vector<glm::vec2>& points) {
    glm::vec2 lo = points.front(), hi = points.front();
    for (const glm::vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi};
}

}  // namespace

UiShape::UiShape(Distance distance, glm::vec2 boundsMin, glm::vec2 boundsMax)
    : _distance(std::move(distance)), _min(boundsMin), _max(boundsMax) {}

UiShape UiShape::Circle(glm::vec2 center, float radius) {
    return {[center, radius](glm::vec2 p) { return glm::length(p - center) - radius; }, center - radius,
            center + radius};
}

UiShape UiShape::Ellipse(glm::vec2 center, glm::vec2 radii) {
    return {[center, radii](glm::vec2 p) {
                // The first-order distance: the implicit function over its gradient's length.
                const glm::vec2 q = (p - center) / radii;
                // k is 1 on the edge, less inside and more outside. With equal radii r the result
                // below reduces to the exact distance from the centre minus r.
                const float k = glm::length(q);
                const float gradient = glm::length(q / radii);
                // At the centre the gradient vanishes and the division would fail; the nearest
                // edge is then the smaller radius away.
                if (gradient <= 1e-6f) return -std::min(radii.x, radii.y);
                return k * (k - 1.0f) / gradient;
            },
            center - radii, center + radii};
}

UiShape UiShape::Box(glm::vec2 min, glm::vec2 max, float cornerRadius) {
    const glm::vec2 center = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    // A radius past half the shorter side is cut down, so a 10 by 4 box asked for 9 gets 2 and has
    // round ends. The corners must be given in order, min not above max, for the clamp to have a
    // valid range.
    const float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    return {[center, half, r](glm::vec2 p) {
                // Symmetry folds the point into one quadrant, and q is measured from the centre of
                // that corner's arc. With half sizes of 5 and r = 1, an offset of (7,8) gives q =
                // (3,4), so the distance is 5 - 1 = 4. The second term below counts only when both
                // parts of q are negative, deep inside.
                const glm::vec2 q = glm::abs(p - center) - half + r;
                return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
            },
            min, max};
}

UiShape UiShape::Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return {[a, b, radius](glm::vec2 p) {
                const glm::vec2 ab = b - a;
                // The nearest point of the segment, as a fraction from a to b; the clamp produces
                // the round ends. When a equals b the fraction is 0 and the shape is a circle.
                const float along = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
                return glm::length(p - a - ab * along) - radius;
            },
            glm::min(a, b) - radius, glm::max(a, b) + radius};
}

UiShape UiShape::Polygon(std::vector<glm::vec2> points) {
    // The bounds have to be taken before the points are moved into the function below.
    const auto [lo, hi] = BoundsOf(points);
    return {[points = std::move(points)](glm::vec2 p) {
                // The distance to the nearest edge, negative when an even-odd crossing count
                // puts the point inside.
                float best = glm::dot(p - points[0], p - points[0]);
                bool inside = false;
                // j trails i and starts at the last point, so the closing edge is covered too.
                for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const glm::vec2 e = points[j] - points[i];
                    const glm::vec2 w = p - points[i];
                    const float t = glm::dot(e, e) > 0 ? std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f) : 0.0f;
                    const glm::vec2 b = w - e * t;
                    // Squared distances are compared, leaving a single square root for the end.
                    best = std::min(best, glm::dot(b, b));
                    // An edge counts when the point's y is at or past one end and strictly before
                    // the other, so a corner shared by two edges isn't counted twice and a
                    // horizontal edge never counts. c3 tells which side of the edge the point is
                    // on, and the two cases below cover edges running down and up.
                    const bool c1 = p.y >= points[i].y, c2 = p.y < points[j].y, c3 = e.x * w.y > e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
                }
                const float d = std::sqrt(best);
                return inside ? -d : d;
            },
            lo, hi};
}

UiShape UiShape::Star(glm::vec2 center, float outerRadius, float innerRadius, int points, float angle) {
    std::vector<glm::vec2> corners;
    const int n = std::max(points, 2);
    for (int i = 0; i < 2 * n; ++i) {
        // Even corners are tips and odd ones notches, spaced half a tip apart: five points give
        // ten corners, 36 degrees from each other.
        corners.push_back(OnCircle(center, i % 2 == 0 ? outerRadius : innerRadius, angle + 180.0f * static_cast<float>(i) / n));
    }
    return Polygon(std::move(corners));
}

UiShape UiShape::RegularPolygon(glm::vec2 center, float radius, int sides, float angle) {
    std::vector<glm::vec2> corners;
    const int n = std::max(sides, 3);
    for (int i = 0; i < n; ++i) corners.push_back(OnCircle(center, radius, angle + 360.0f * static_cast<float>(i) / n));
    return Polygon(std::move(corners));
}

UiShape UiShape::Union(const UiShape& other) const {
    // The other shape is only asked where it may be the nearer one: a long union of parts (rays,
    // teeth) costs about as much as its nearest parts.
    return {[a = _distance, b = other._distance, lo = other._min, hi = other._max](glm::vec2 p) {
                const float d = a(p);
                // When the other's box is at least d away, nothing in it can be nearer: with d = 3
                // and the box 5 away, b is not called.
                return DistanceToBox(p, lo, hi) >= d ? d : std::min(d, b(p));
            },
            glm::min(_min, other._min), glm::max(_max, other._max)};
}

UiShape UiShape::Intersect(const UiShape& other) const {
    // The larger distance is negative only where both are. Operands whose boxes don't meet give a
    // box whose minimum exceeds its maximum.
    return {[a = _distance, b = other._distance](glm::vec2 p) { return std::max(a(p), b(p)); }, glm::max(_min, other._min),
            glm::min(_max, other._max)};
}

UiShape UiShape::Subtract(const UiShape& other) const {
    // Negating b swaps its inside and outside. Cutting only removes points, so this shape's box
    // still holds the result.
    return {[a = _distance, b = other._distance](glm::vec2 p) { return std::max(a(p), -b(p)); }, _min, _max};
}

UiShape UiShape::Union(std::initializer_list<UiShape> shapes) {
    auto it = shapes.begin();
    // The list needs at least one shape, as the first is taken unconditionally.
    UiShape result = *it;
    for (++it; it != shapes.end(); ++it) result = result.Union(*it);
    return result;
}

UiShape UiShape::Grow(float amount) const {
    // Lowering the distance moves the edge outwards. When shrinking, the old box is kept; it is
    // larger than needed but still holds the shape.
    return {[d = _distance, amount](glm::vec2 p) { return d(p) - amount; }, _min - std::max(amount, 0.0f),
            _max + std::max(amount, 0.0f)};
}

UiShape UiShape::Outline(float width) const {
    const float half = width * 0.5f;
    // The absolute value makes both sides of the edge positive, so a width of 4 keeps distances
    // from -2 to 2; the box grows by the outer half.
    return {[d = _distance, half](glm::vec2 p) { return std::abs(d(p)) - half; }, _min - half, _max + half};
}

UiShape UiShape::Translate(glm::vec2 offset) const {
    // The query point moves back by the offset, while the box moves forward.
    return {[d = _distance, offset](glm::vec2 p) { return d(p - offset); }, _min + offset, _max + offset};
}

UiShape UiShape::Rotate(float degrees, glm::vec2 pivot) const {
    const float a = glm::radians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    // Clockwise on a y-down picture is the usual counter-clockwise matrix; points are turned
    // back before the distance is taken.
    auto turn = [pivot](glm::vec2 p, float cosine, float sine) {
        const glm::vec2 q = p - pivot;
        return pivot + glm::vec2(q.x * cosine - q.y * sine, q.x * sine + q.y * cosine);
    };
    glm::vec2 lo(1e30f), hi(-1e30f);
    // Any corner can become the extreme one, so all four are turned. The new box encloses the
    // turned old box: a square 10 wide turned 45 degrees gets one about 14.1 wide.
    for (const glm::vec2 corner : {_min, glm::vec2(_max.x, _min.y), glm::vec2(_min.x, _max.y), _max}) {
        const glm::vec2 p = turn(corner, c, s);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Negating the sine gives the inverse turn, taking the query point back to the unturned shape.
    return {[d = _distance, turn, c, s](glm::vec2 p) { return d(turn(p, c, -s)); }, lo, hi};
}

}  // namespace engine
