#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

// The headless backend: draws nothing, counts what drawing would cost.
class NullRenderBackend : public RenderBackend {
public:
    explicit NullRenderBackend(glm::ivec2 size = {720, 1280}) : _size(size) {}

    void SetDrawableSize(glm::ivec2 size) { _size = size; }
    glm::ivec2 DrawableSize() const override { return _size; }
    RenderStats Render(const RenderFrame& frame) override;
    bool DrawsPicture() const override { return false; }

    int FramesRendered() const { return _frames; }

private:
    glm::ivec2 _size;
    int _frames = 0;
};

}  // namespace engine
