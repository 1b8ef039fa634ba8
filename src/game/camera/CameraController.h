#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace fidgo {

class CameraFollow;

// Owns the arena's camera and its follower.
class CameraController : public engine::Component {
public:
    CameraFollow* CameraFallow() const { return _cameraFollow; }
    engine::Camera* GetCamera() const { return _camera; }
    // Strictly inside the viewport (0 < x < 1, 0 < y < 1) and in front of the camera (z > 0).
    bool CheckInCameraFrustum(const glm::vec3& position) const;

    void Setup(CameraFollow* cameraFollow, engine::Camera* camera) {
        _cameraFollow = cameraFollow;
        _camera = camera;
    }

private:
    CameraFollow* _cameraFollow = nullptr;
    engine::Camera* _camera = nullptr;
};

}  // namespace fidgo
