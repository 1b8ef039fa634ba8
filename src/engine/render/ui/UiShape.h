#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// A shape for the UI painter: a signed distance (negative inside) from any point, and a box
// that holds every point inside it. Coordinates are the painter's design units, x right and y
// down. Distances of the primitives are exact; those of the combinations are exact outside and
// close enough near the edge, which is all the anti-aliasing needs.
class UiShape {
public:
    using Distance = std::function<float(glm::vec2)>;

    UiShape(Distance distance, glm::vec2 boundsMin, glm::vec2 boundsMax);

    float DistanceAt(glm::vec2 point) const { return _distance(point); }
    glm::vec2 BoundsMin() const { return _min; }
    glm::vec2 BoundsMax() const { return _max; }

    static UiShape Circle(glm::vec2 center, float radius);
    // An ellipse with radii `radii` (an estimate of the distance, good near the edge).
    static UiShape Ellipse(glm::vec2 center, glm::vec2 radii);
    // A box with rounded corners of `cornerRadius`, given by its corners.
    static UiShape Box(glm::vec2 min, glm::vec2 max, float cornerRadius = 0.0f);
    // A stroke of width 2 * radius from a to b with round ends.
    static UiShape Capsule(glm::vec2 a, glm::vec2 b, float radius);
    // A closed polygon (any simple one, either winding).
    static UiShape Polygon(std::vector<glm::vec2> points);
    // A star of `points` tips between the outer and inner radii, the first tip at `angle`
    // degrees clockwise from straight up.
    static UiShape Star(glm::vec2 center, float outerRadius, float innerRadius, int points, float angle = 0.0f);
    // A regular polygon of `sides`, a corner at `angle` degrees clockwise from straight up.
    static UiShape RegularPolygon(glm::vec2 center, float radius, int sides, float angle = 0.0f);

    // Set operations.
    UiShape Union(const UiShape& other) const;
    UiShape Intersect(const UiShape& other) const;
    UiShape Subtract(const UiShape& other) const;
    static UiShape Union(std::initializer_list<UiShape> shapes);
    // Grown by `amount` (shrunk when negative), its corners rounded.
    UiShape Grow(float amount) const;
    // Only its rim: a band `width` wide centred on the edge.
    UiShape Outline(float width) const;
    UiShape Translate(glm::vec2 offset) const;
    // Turned `degrees` clockwise about `pivot`.
    UiShape Rotate(float degrees, glm::vec2 pivot) const;

private:
    Distance _distance;
    glm::vec2 _min;
    glm::vec2 _max;
};

}  // namespace engine
