#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class Component;
class Graphic;
class PointerHandler;

// Finds what a screen point touches: the topmost raycast-target graphic in draw order
// (canvases by sorting order, then each tree depth-first in sibling order, a node before its
// children). Inactive nodes, disabled graphics, and the trees of groups that do not block
// raycasts or whose alpha comes to 0 are passed over.
class UIRaycaster {
public:
    struct Hit {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        glm::vec2 canvasPosition{0.0f};
        explicit operator bool() const { return graphic != nullptr; }
    };
    static Hit Raycast(const glm::vec2& screenPosition);

    // The nearest active, enabled handler that handles pointers on the graphic's node or its
    // ancestors, with the component that implements it; nulls for none.
    struct Handler {
        PointerHandler* handler = nullptr;
        Component* component = nullptr;
    };
    static Handler FindHandler(const Graphic& graphic);
};

}  // namespace engine
