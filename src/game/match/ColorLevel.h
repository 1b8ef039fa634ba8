#pragma once

#include "engine/core/Color.h"

namespace fidgo {

// A colour set: the main colour of a location part and the starting colour of its bubbles.
class ColorLevel {
public:
    ColorLevel() = default;
    ColorLevel(const engine::Color& mainColor, const engine::Color& fidgoColor)
        : _mainColor(mainColor), _fidgoColor(fidgoColor) {}

    const engine::Color& MainColor() const { return _mainColor; }
    const engine::Color& FidgoColor() const { return _fidgoColor; }

private:
    engine::Color _mainColor;
    engine::Color _fidgoColor;
};

}  // namespace fidgo
