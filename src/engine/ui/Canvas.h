#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

// The root of a UI tree. Its rect is scaled to the screen from a portrait phone reference
// resolution; canvases draw over the 3D world in sibling order.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{720.0f, 1280.0f};
    int sortingOrder = 0;
};

}  // namespace engine
