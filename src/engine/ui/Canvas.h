#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

// The root of a UI tree, on a RectTransform node whose parent is not a rect. Its rect fills the
// screen in canvas units: the reference resolution (a portrait phone) scaled to the screen,
// matching width and height by `matchWidthOrHeight` (0 width, 1 height) on a logarithmic
// scale. Canvas units have x right and y up from the bottom-left corner; screen positions are
// pixels with y down from the top-left corner, as the window reports them.
class Canvas : public Component {
public:
    static constexpr float REFERENCE_WIDTH = 720.0f;
    static constexpr float REFERENCE_HEIGHT = 1280.0f;

    glm::vec2 referenceResolution{REFERENCE_WIDTH, REFERENCE_HEIGHT};
    float matchWidthOrHeight = 0.5f;
    // Canvases draw, and take touches, in ascending sorting order (ties in creation order);
    // later canvases are drawn over earlier ones.
    int sortingOrder = 0;

    Canvas();
    ~Canvas() override;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's size in canvas units.
    glm::vec2 Size() const;
    glm::vec2 ScreenToCanvas(const glm::vec2& screenPixels) const;
    glm::vec2 CanvasToScreen(const glm::vec2& canvasPoint) const;
    bool IsRootCanvas() const;

    // The size of the screen the canvases fill, in pixels; the window sets it when it opens
    // and when it is resized. Headless it stays at the reference resolution.
    static void SetScreenSize(const glm::vec2& pixels);
    static glm::vec2 ScreenSize();

    // The active root canvases of the loaded worlds in draw order.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // Whether a canvas, enabled or not, sits on `node` or on one of its ancestors: whether the
    // node belongs to a UI tree rather than to the world.
    static bool IsInUi(const Transform& node);

protected:
    void Awake() override;
};

}  // namespace engine
