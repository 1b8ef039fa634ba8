/*
 * Tallies each call and answers with the frame's own count.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {

RenderStats NullRenderBackend::Render(const RenderFrame& frame) {
    ++_frames;
    return frame.Count();
}

}  // namespace engine
