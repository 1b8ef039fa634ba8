#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Something drawn in a UI rect with a colour (whose alpha fades it). A graphic is drawn, and
// takes touches, only while it is active and enabled; the alpha it is drawn with is its
// colour's alpha times the alpha of the groups over it.
class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether touches that land on it stop here (and go to the handler on it or above it).
    bool raycastTarget = true;

    RectTransform* Rect() const;
    float InheritedAlpha() const;
    void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace engine
