#pragma once

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace fidgo {

class LocationData;

// The platforms of the levels: one template per data/locations/<Name>.json, named <Name>.
class LocationTemplates {
public:
    static constexpr const char* DIRECTORY = "locations";
    static constexpr float NAV_AGENT_RADIUS = 0.35f;
    static constexpr float NAV_AGENT_HEIGHT = 1.6f;

    // Reads every location file and registers a template for each valid one; a file that fails
    // to read is reported (file and field) and skipped. Returns the number registered.
    static int RegisterAll();

    // Builds the platform: the Location with its navigation surface, the parts with their meshes,
    // colliders and navigation sources, the bubbles, and the spawn points.
    static engine::GameObject* Build(const LocationData& data, engine::Transform* parent);
};

}  // namespace fidgo
