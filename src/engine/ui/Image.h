#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A picture in a UI rect. `sprite` names a picture of the game's UI atlas; an empty sprite
// draws a plain rounded panel in `color`.
class Image : public Graphic {
public:
    std::string sprite;
    float cornerRadius = 0.0f;
};

}  // namespace engine
