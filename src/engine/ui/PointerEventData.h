#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Canvas;

// One pointer (the mouse or a finger) as the UI input system delivers it to a handler.
struct PointerEventData {
    int pointerId = 0;
    // Screen pixels, y down from the top-left corner.
    glm::vec2 position{0.0f};
    // The same point in units of the handler's root canvas, and where the press began.
    glm::vec2 canvasPosition{0.0f};
    glm::vec2 pressCanvasPosition{0.0f};
    // Movement since the last event of this pointer, in canvas units.
    glm::vec2 canvasDelta{0.0f};
    Canvas* canvas = nullptr;
};

}  // namespace engine
