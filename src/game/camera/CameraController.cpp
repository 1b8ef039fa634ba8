/*
 * Tests a world point against the camera's viewport; without a camera no point counts as inside.
 */
#include "game/camera/CameraController.h"

#include "engine/render/Camera.h"

namespace fidgo {

bool CameraController::CheckInCameraFrustum(const glm::vec3& position) const {
    if (_camera == nullptr) return false;
    const glm::vec3 viewport = _camera->WorldToViewportPoint(position);
    // Points behind the camera can project into 0..1 too, hence the test of z.
    return viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1 && viewport.z > 0;
}

}  // namespace fidgo
