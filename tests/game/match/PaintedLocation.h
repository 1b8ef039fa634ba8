#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace fidgo {
class Location;
}

namespace match_test {

// A location of several painted parts for the arena tests, built by the character world's
// location template (MatchSetup::decorateLocation). It replaces the template's own part:
//  - each part has one renderer drawing the part material and a second material ("Rim") that
//    nothing may recolour;
//  - each bubble (a CountingFidgo, no colliders, so only the tests hit it) has a dome renderer
//    drawing the bubble material and an "Outline" material, two pop sounds and a steal sound.
class PaintedLocation {
public:
    static constexpr const char* PART_MATERIAL = "Ground";
    static constexpr const char* RIM_MATERIAL = "Rim";
    static constexpr const char* FIDGO_MATERIAL = "Fidgo";
    static constexpr const char* OUTLINE_MATERIAL = "Outline";
    static constexpr const char* POP_SOUNDS[] = {"pop_a", "pop_b"};
    static constexpr const char* STEAL_SOUND = "steal_a";

    // One entry per part: the positions of its bubbles.
    explicit PaintedLocation(std::vector<std::vector<glm::vec3>> parts) : _parts(std::move(parts)) {}

    void Build(fidgo::Location& location, engine::GameObject& platform) const;

    // The shared originals, which must keep their own colours.
    static const std::shared_ptr<engine::Material>& Shared(const char* name);

private:
    std::vector<std::vector<glm::vec3>> _parts;
};

}  // namespace match_test
