/*
 * Maps between screen pixels and canvas units through one scale factor, and lists the root
 * canvases for drawing. Canvases join a shared list on construction and leave it on destruction;
 * IsInUi and RootCanvasesInDrawOrder both read that list. The screen size is a single value shared
 * by the canvases and nothing derived from it is cached, so SetScreenSize affects the next
 * conversion at once.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ForEachOnNodeOrAbove.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

glm::vec2& ScreenSizeStore() {
    static glm::vec2 size{Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT};
    return size;
}

// Every canvas in existence.
std::vector<Canvas*>& AllCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

}  // namespace

Canvas::Canvas() { AllCanvases().push_back(this); }

// The list holds raw pointers, so a canvas must take itself out before its memory goes.
Canvas::~Canvas() { std::erase(AllCanvases(), this); }

bool Canvas::IsInUi(const Transform& node) {
    bool found = false;
    ForEachOnNodeOrAbove(node, AllCanvases(), [&found](Canvas&) { found = true; });
    return found;
}

// Where asserts are compiled out, a canvas on a plain node goes unnoticed here, and IsRootCanvas
// then answers false for it.
void Canvas::Awake() { assert(dynamic_cast<RectTransform*>(GetTransform()) != nullptr && "a canvas needs a UI node"); }

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = ScreenSize();
    // A degenerate reference or screen would divide by zero: draw unscaled instead.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // Blends the two ratios as powers of two: a 1440x1280 screen on a 720x1280 reference gives
    // logs 1 and 0, so a match of 0.5 yields 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

glm::vec2 Canvas::ScreenToCanvas(const glm::vec2& screenPixels) const {
    const float scale = ScaleFactor();
    // Subtracting from the screen height flips y before scaling, the reverse order of
    // CanvasToScreen.
    return {screenPixels.x / scale, (ScreenSize().y - screenPixels.y) / scale};
}

glm::vec2 Canvas::CanvasToScreen(const glm::vec2& canvasPoint) const {
    const float scale = ScaleFactor();
    return {canvasPoint.x * scale, ScreenSize().y - canvasPoint.y * scale};
}

bool Canvas::IsRootCanvas() const {
    const auto* rect = dynamic_cast<const RectTransform*>(GetTransform());
    return rect != nullptr && IsEnabled() && !rect->HasRectParent();
}

void Canvas::SetScreenSize(const glm::vec2& pixels) { ScreenSizeStore() = pixels; }

glm::vec2 Canvas::ScreenSize() { return ScreenSizeStore(); }

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    // The canvases' own list, in creation order: the UI is gathered every frame, and a search
    // through every object of the world is not free.
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : AllCanvases()) {
        const GameObject* object = canvas->GetGameObject();
        // A canvas awaiting destruction stays in the list until its destructor runs, so it has to
        // be filtered out here.
        if (canvas->IsDestroyPending() || object->IsDestroyPending() || !object->IsActiveInHierarchy()) continue;
        if (canvas->IsRootCanvas()) canvases.push_back(canvas);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

}  // namespace engine
