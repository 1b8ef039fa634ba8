#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// A perspective camera looking along its object's +z, with +y up and +x to the right of the
// picture (the game's left-handed frame). Cameras draw in order of depth, each into its viewport
// rectangle, showing the layers of its culling mask.
//
// Viewport coordinates run from (0, 0) at the bottom left of the camera's rectangle to (1, 1) at
// the top right; their z is the distance in front of the camera in world units (zero or negative
// behind it).
class Camera : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // What fills the viewport before the world is drawn.
    enum class ClearType { Sky, SolidColor, DepthOnly };
    // Where the picture goes: onto the screen, in order of depth, or only into the UI nodes that
    // show it (CameraView), in the UI's drawing order and at their rects' aspect.
    enum class OutputType { Screen, UiView };

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Normalised viewport rectangle: x, y, width, height.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;
    unsigned cullingMask = ~0u;  // bit n shows layer n
    ClearType clear = ClearType::Sky;
    OutputType output = OutputType::Screen;
    Color backgroundColor{0.35f, 0.55f, 0.85f, 1.0f};
    Color skyTopColor{0.32f, 0.56f, 0.93f, 1.0f};
    Color skyHorizonColor{0.78f, 0.88f, 0.98f, 1.0f};
    Color skyBottomColor{0.55f, 0.62f, 0.75f, 1.0f};

    ~Camera() override;

    // Width over height of the camera's rectangle on the screen, unless set.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0.0f; }
    // The camera's rectangle in screen pixels: x, y (from the bottom left), width, height.
    glm::ivec4 PixelRect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
    // The same for a picture of width over height `aspect`.
    glm::mat4 ProjectionMatrix(float aspect) const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // The world point at viewport (x, y) and distance z in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    // Screen pixels from the bottom left of the screen; z as in viewport coordinates.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;

    bool ShowsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    // Of the enabled cameras drawing onto the screen: the one tagged "MainCamera", else the first;
    // null without one.
    static Camera* Main();
    // Every enabled camera, in the order they became enabled.
    static const std::vector<Camera*>& AllCameras();

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    // The view and projection matrices with what they were made from, so that many points in a
    // frame share one inverse.
    struct Projection {
        std::uint64_t placement = 0;  // the transform's Version; 0: never made
        float fieldOfView = 0, nearClipPlane = 0, farClipPlane = 0, aspect = 0;
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
    };
    const Projection& CurrentProjection() const;

    float _aspect = 0.0f;
    mutable Projection _projection;
};

}  // namespace engine
