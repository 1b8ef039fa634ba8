#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
// How a Filled image shows its fill amount: from the left edge, from the bottom edge, or
// clockwise from the top.
enum class FillMethodType { Horizontal, Vertical, Radial360 };

// A picture in a UI rect. `sprite` names a picture of the game's UI atlas; an empty sprite
// draws a plain panel in `color` with rounded corners of `cornerRadius` canvas units.
class Image : public Graphic {
public:
    std::string sprite;
    float cornerRadius = 0.0f;
    ImageType type = ImageType::Simple;
    FillMethodType fillMethod = FillMethodType::Horizontal;

    // The shown part of a Filled image (progress bars), clamped to 0..1.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

private:
    float _fillAmount = 1.0f;
};

}  // namespace engine
