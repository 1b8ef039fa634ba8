#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Something drawn in a UI rect with a colour (whose alpha fades it).
class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether touches that land on it stop here.
    bool raycastTarget = true;

    RectTransform* Rect() const;
};

}  // namespace engine
