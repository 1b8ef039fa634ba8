#pragma once

#include <glm/vec2.hpp>

#include "engine/render/RenderFrame.h"
#include "engine/render/RenderStats.h"

namespace engine {

// Draws frame descriptions. The null backend only counts; the GL backend draws into the window.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // The size of the picture in pixels (the window's drawable size).
    virtual glm::ivec2 DrawableSize() const = 0;
    virtual RenderStats Render(const RenderFrame& frame) = 0;
    // Whether Render puts a picture anywhere; a backend that only counts does not.
    virtual bool DrawsPicture() const { return true; }
};

}  // namespace engine
