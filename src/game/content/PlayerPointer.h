#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace fidgo {

// An arrow at the edge of the view that points to the player while play runs and the player is
// out of sight: it stands just in front of the camera, in the player's colour on a white rim.
class PlayerPointer : public engine::Component {
public:
    // How far in from the edges the arrow's middle stays (share of the view), and how far in
    // front of the camera it stands.
    static constexpr float EDGE_INSET = 0.07f;
    static constexpr float DISTANCE = 3.0f;

    // Where on the view's edge the arrow stands for a player at `viewport` (viewport coordinates,
    // z the depth: behind the camera when not positive), and the way it points (a unit vector on
    // the view); none while the player is in view.
    struct Placement {
        glm::vec2 position;
        glm::vec2 direction;
    };
    static std::optional<Placement> Place(const glm::vec3& viewport, float aspect);

    static PlayerPointer* Create();

protected:
    void LateUpdate() override;

private:
    engine::GameObject* _arrow = nullptr;
    engine::MeshRenderer* _band = nullptr;
};

}  // namespace fidgo
