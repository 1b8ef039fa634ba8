/*
 * Converts points between the world, the camera's viewport and screen pixels, and keeps the
 * enabled cameras in a shared list that Main searches. PixelRect supplies the rectangle, Aspect
 * follows from it unless one was set, and the projection follows from the aspect and the lens
 * fields. World points go through the cached matrices of CurrentProjection, while
 * ViewportToWorldPoint works back from the field of view.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/EnabledList.h"
#include "engine/render/Screen.h"

namespace engine {

// Removes the camera here as well, so that the list holds no pointer to a destroyed camera even if
// OnDisable did not run first.
Camera::~Camera() { EnabledList<Camera>::Remove(this); }

void Camera::OnEnable() { EnabledList<Camera>::Add(this); }

void Camera::OnDisable() { EnabledList<Camera>::Remove(this); }

const std::vector<Camera*>& Camera::AllCameras() { return EnabledList<Camera>::Items(); }

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : AllCameras()) {
        if (camera->output != OutputType::Screen) continue;
        if (camera->GetGameObject()->CompareTag(MAIN_CAMERA_TAG)) return camera;
        if (first == nullptr) first = camera;
    }
    return first;
}

glm::ivec4 Camera::PixelRect() const {
    const glm::vec2 screen(Screen::Size());
    const glm::vec4 r = glm::clamp(rect, glm::vec4(0.0f), glm::vec4(1.0f));
    const int x = static_cast<int>(std::lround(r.x * screen.x));
    const int y = static_cast<int>(std::lround(r.y * screen.y));
    // The width is cut to what is left beside x: on a screen 800 wide, x 0.75 and width 0.5 give
    // pixel 600 and min(0.5, 0.25) * 800 = 200 pixels.
    const int w = static_cast<int>(std::lround(std::min(r.z, 1.0f - r.x) * screen.x));
    const int h = static_cast<int>(std::lround(std::min(r.w, 1.0f - r.y) * screen.y));
    // At least one pixel each way, because Aspect and ScreenToViewportPoint divide by these sizes.
    return {x, y, std::max(w, 1), std::max(h, 1)};
}

float Camera::Aspect() const {
    if (_aspect > 0.0f) return _aspect;
    const glm::ivec4 pixels = PixelRect();
    return static_cast<float>(pixels.z) / static_cast<float>(pixels.w);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform* t = GetTransform();
    // The camera's own placement without its scale: a scaled camera object must not warp the view.
    const glm::mat4 placement = glm::translate(glm::mat4(1.0f), t->GetPosition()) * glm::mat4_cast(t->GetRotation());
    return glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps the far plane beyond the near one, since the projection divides by their distance.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)), std::max(aspect, 1e-4f), nearPlane, farPlane);
}

const Camera::Projection& Camera::CurrentProjection() const {
    const std::uint64_t placement = GetTransform()->Version();
    const float aspect = Aspect();
    Projection& p = _projection;
    // The lens fields are public and can change without notice, so the cache compares their values
    // on each call; the transform's Version stands for its placement.
    if (p.placement != placement || p.fieldOfView != fieldOfView || p.nearClipPlane != nearClipPlane ||
        p.farClipPlane != farClipPlane || p.aspect != aspect) {
        p = {placement, fieldOfView, nearClipPlane, farClipPlane, aspect, ViewMatrix(), ProjectionMatrix(aspect)};
    }
    return p;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Projection& projection = CurrentProjection();
    const glm::vec4 view = projection.view * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projection.projection * view;
    // On the camera's own plane the projection has no finite answer; any tiny depth keeps the
    // result finite and its z says where the point is.
    const float w = std::abs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // Half the picture's height at distance 1, with the same clamp as ProjectionMatrix so that
    // this undoes WorldToViewportPoint. At 60 degrees it is about 0.577, so viewport y 1 at z 10
    // lies about 5.77 above the view axis.
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f);
    const float x = (viewport.x * 2.0f - 1.0f) * tanHalf * Aspect() * viewport.z;
    const float y = (viewport.y * 2.0f - 1.0f) * tanHalf * viewport.z;
    return glm::vec3(glm::inverse(ViewMatrix()) * glm::vec4(x, y, viewport.z, 1.0f));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const glm::ivec4 pixels = PixelRect();
    return {pixels.x + v.x * pixels.z, pixels.y + v.y * pixels.w, v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const glm::ivec4 pixels = PixelRect();
    // Undoes the mapping of WorldToScreenPoint: in a rectangle starting at pixel 600 and 200 wide,
    // screen x 700 becomes 0.5.
    return {(screen.x - pixels.x) / pixels.z, (screen.y - pixels.y) / pixels.w, screen.z};
}

}  // namespace engine
