#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/ConfigReader.h"
#include "game/content/PartShape.h"

namespace fidgo {

// A level's platform as the data describes it (data/locations/<Name>.json): parts with their
// shapes, placement, navigation area and bubble grid, and the characters' spawn points.
class LocationData {
public:
    struct Part {
        PartShape shape;
        glm::vec3 center{0.0f};  // of the top face
        float rotation = 0;      // degrees about y
        int area = 0;            // navigation area
        bool bubbles = true;
        float spacing = 1.0f;    // between bubble centres
        float margin = 0.45f;    // from the part's edge to a bubble centre
    };

    static constexpr int DEFAULT_SPAWN_COUNT = 30;
    // What a platform may be: parts centred within MAX_REACH of the middle, boxes of MIN_SIZE to
    // MAX_SIZE a side (discs and rings that wide), and so many parts and bubbles. The navigation
    // mesh, the physics and the drawing are built for what lies within these.
    static constexpr float MAX_REACH = 50.0f;
    static constexpr float MIN_SIZE = 0.5f;
    static constexpr float MAX_SIZE = 60.0f;
    static constexpr std::size_t MAX_PARTS = 64;
    static constexpr std::size_t MAX_BUBBLES = 6000;

    // A character starts at least this far from every edge of the platform, so that a first push
    // of the stick cannot take it over one.
    static constexpr float SAFE_SPAWN_DISTANCE = 2.0f;

    std::string name;
    std::vector<Part> parts;
    // Explicit spawn points (x, z) on the platform; empty: chosen from the bubble grid.
    std::vector<glm::vec2> spawnPoints;
    int spawnCount = DEFAULT_SPAWN_COUNT;

    // Every bubble position of a part, in the part's frame, in grid order.
    static std::vector<glm::vec2> BubbleGrid(const Part& part);
    // Whether the platform (the parts together) lies under the world point (x, z).
    bool Covers(const glm::vec2& point) const;
    // Whether it lies under the whole disc of `radius` around the point (checked on three
    // circles, in 128 directions).
    bool CoversAround(const glm::vec2& point, float radius) const;

    // A location within the limits above; every number out of its range is an error naming the
    // file and the field, and nothing is built from the location.
    static bool Read(const engine::ConfigReader& reader, LocationData& out);
};

}  // namespace fidgo
