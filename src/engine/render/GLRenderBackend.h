#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/RenderBackend.h"

namespace engine {

class Window;
class GLGlyphTextures;
class GLProgram;
class GLMeshCache;
class GLTextPass;
class GLUiPass;

// Draws frames with OpenGL 3.3 core or OpenGL ES 3.0 into a window's back buffer: per view the
// opaque batches as instanced draws, then the sky gradient where they left the picture empty (or
// a plain colour cleared before them), blob shadows, the transparent batches and the particles,
// alpha-blended, then the world's labels; over all views the UI, at the window's full size. Does
// not swap: whoever owns the window presents the frame, and may read it back before that.
class GLRenderBackend : public RenderBackend {
public:
    // Null, with the reason logged, when the window's context lacks what the backend needs. The
    // window must outlive the backend.
    static std::unique_ptr<GLRenderBackend> Create(Window& window);
    ~GLRenderBackend() override;

    glm::ivec2 DrawableSize() const override;
    RenderStats Render(const RenderFrame& frame) override;
    // Waits until the drawing so far is done (benchmarks; reading back does this by itself).
    void Finish();

private:
    explicit GLRenderBackend(Window& window);
    bool Initialise();
    void DrawView(const RenderFrame& frame, const RenderFrame::View& view, RenderStats& stats);
    void DrawSky(const RenderFrame::View& view, RenderStats& stats);
    void DrawBatches(const RenderFrame& frame, const RenderFrame::View& view, const std::vector<RenderFrame::Batch>& batches,
                     std::size_t firstInstance, RenderStats& stats);
    void DrawShadows(const RenderFrame::View& view, RenderStats& stats);
    void DrawSprites(const RenderFrame::View& view, RenderStats& stats);
    // Draws the quads in _quadData.
    void DrawQuads(const RenderFrame::View& view, const glm::vec3& axisA, const glm::vec3& axisB, float softStart,
                   RenderStats& stats);
    void UploadInstances(const RenderFrame::View& view);

    Window& _window;
    std::unique_ptr<GLProgram> _meshProgram;
    std::unique_ptr<GLProgram> _skyProgram;
    std::unique_ptr<GLProgram> _quadProgram;
    std::unique_ptr<GLMeshCache> _meshes;
    std::unique_ptr<GLGlyphTextures> _glyphTextures;
    std::unique_ptr<GLTextPass> _text;
    std::unique_ptr<GLUiPass> _ui;
    unsigned _instanceBuffer = 0;
    unsigned _quadBuffer = 0;
    unsigned _quadInstanceBuffer = 0;
    unsigned _quadArray = 0;
    unsigned _emptyArray = 0;
    std::vector<float> _instanceData;
    std::vector<float> _quadData;
};

}  // namespace engine
