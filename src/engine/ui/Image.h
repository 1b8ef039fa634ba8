#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
// How a Filled image shows its fill amount: from the left edge, from the bottom edge, or
// clockwise from the top.
enum class FillMethodType { Horizontal, Vertical, Radial360 };

// A picture in a UI rect. `sprite` names a picture of the game's UI atlas, tinted by `color`; an
// empty sprite draws a plain panel in `color` with rounded corners of `cornerRadius` canvas
// units. A panel may have an outline inside its edge and a soft drop shadow behind it; sizes are
// canvas units, and a width or softness of 0 draws none. The picture turns about its rect's
// centre with its node's local rotation about z (a spinning backdrop); layout and hit tests
// ignore the turn.
class Image : public Graphic {
public:
    std::string sprite;
    float cornerRadius = 0.0f;
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.3f};
    glm::vec2 shadowOffset{0.0f, -6.0f};
    float shadowSoftness = 0.0f;
    // Draws a sprite at its own aspect ratio, centred in the rect, instead of stretched to it.
    bool preserveAspect = false;
    ImageType type = ImageType::Simple;
    FillMethodType fillMethod = FillMethodType::Horizontal;

    // The shown part of a Filled image (progress bars), clamped to 0..1.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

private:
    float _fillAmount = 1.0f;
};

}  // namespace engine
