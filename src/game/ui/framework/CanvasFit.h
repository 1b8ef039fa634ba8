#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace fidgo {

// Scales its canvas to the screen: the reference resolution is kept whole on every screen, by
// matching the width on screens narrower than the reference's aspect and the height on wider
// ones (landscape), so a layout made for the reference fits both ways.
class CanvasFit : public engine::Component {
public:
    glm::vec2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.0f;
    float wideMatchWidthOrHeight = 1.0f;

    // The match for a screen of `screenSize` pixels.
    float MatchFor(const glm::vec2& screenSize) const;

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

}  // namespace fidgo
