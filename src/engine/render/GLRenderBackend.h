#pragma once

#include <deque>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderBackend.h"

namespace engine {

class Window;
class GLGlyphTextures;
class GLProgram;
class GLMeshCache;
class GLTextPass;
class GLUiPass;
class GLViewTarget;

// Draws frames with OpenGL 3.3 core or OpenGL ES 3.0 into a window's back buffer: per view the
// opaque batches as instanced draws, then the sky gradient where they left the picture empty (or
// a plain colour cleared before them), blob shadows, the transparent batches and the particles,
// alpha-blended, then the world's labels; over all views the UI, at the window's full size. Does
// not swap: whoever owns the window presents the frame, and may read it back before that.
//
// The world may be drawn smaller than the window (a render scale below 1, for rasterisers that
// run on the CPU, where every pixel costs) into a target of its own and scaled up into the window
// before the UI is drawn, crisp, at the window's size. A view shown inside the UI is drawn, at
// the same scale, into a picture of its own when the UI reaches it, and the UI shows that
// picture in its place. Every frame ends with a fence, and a frame
// waits until fewer than its cap of earlier ones are still being drawn: a driver whose swap does
// not wait never queues frames without bound.
class GLRenderBackend : public RenderBackend {
public:
    // Null, with the reason logged, when the window's context lacks what the backend needs. The
    // window must outlive the backend.
    static std::unique_ptr<GLRenderBackend> Create(Window& window);
    ~GLRenderBackend() override;

    // Frames the driver may still be drawing when the next one starts: two for a GPU, which may
    // run a frame behind; one for a software rasteriser, whose threads draw while the game works
    // out the next frame anyway, and each frame held costs memory.
    static constexpr std::size_t MAX_FRAMES_IN_FLIGHT = 2;
    static constexpr std::size_t SOFTWARE_FRAMES_IN_FLIGHT = 1;
    // On a software rasteriser: the world at half the window's width and height (a quarter of
    // the pixels) and lit per vertex, the UI with a program per shading, which brings the densest
    // level within a 60 Hz frame on two cores.
    static constexpr float SOFTWARE_RENDER_SCALE = 0.5f;
    // The settings for a rasteriser that runs on the CPU.
    void ConfigureForSoftware();

    // Share of the window's width and height the world is drawn at, 0.1..1 (1 by default).
    void SetRenderScale(float scale);
    float RenderScale() const { return _renderScale; }
    // Lighting per vertex instead of per pixel: the highlight and rim are coarser on large faces.
    void SetVertexLighting(bool vertexLighting) { _vertexLighting = vertexLighting; }
    bool VertexLighting() const { return _vertexLighting; }
    // The UI drawn with a small program per way of shading its quads instead of one general
    // program: more draw calls, much less work per pixel on a rasteriser that runs on the CPU.
    void SetUiProgramPerShading(bool perShading);
    // Whether Render returns only once its picture is finished (so that timing a frame times the
    // picture: --stats, benchmarks).
    void SetWaitForPicture(bool wait) { _waitForPicture = wait; }
    // 1..MAX_FRAMES_IN_FLIGHT.
    void SetMaxFramesInFlight(std::size_t frames);
    // Frames submitted whose picture is not known to be finished.
    std::size_t FramesInFlight() const { return _inFlight.size(); }

    glm::ivec2 DrawableSize() const override;
    RenderStats Render(const RenderFrame& frame) override;
    // Waits until the drawing so far is done (benchmarks; reading back does this by itself).
    void Finish();

private:
    explicit GLRenderBackend(Window& window);
    bool Initialise();
    // Waits until at most `keep` frames are still being drawn.
    void WaitForFrames(std::size_t keep);
    // The world's target at `size` (made or remade as needed); false when the driver refuses it.
    bool EnsureWorldTarget(const glm::ivec2& size);
    // The world's picture over the whole window, filtered.
    void DrawUpscale(const glm::ivec2& windowSize);
    glm::ivec4 WorldRect(const glm::ivec4& windowRect) const;
    // Into the bound target's pixels `rect` (x, y from the bottom left, width, height).
    void DrawView(const RenderFrame& frame, const RenderFrame::View& view, const glm::ivec4& rect, RenderStats& stats);
    // The picture of the UI's camera slot `slot`: its texture, 0 when it could not be drawn.
    unsigned DrawUiView(const RenderFrame& frame, std::size_t slot, RenderStats& stats);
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
    std::unique_ptr<GLProgram> _vertexLitProgram;
    std::unique_ptr<GLProgram> _skyProgram;
    std::unique_ptr<GLProgram> _quadProgram;
    std::unique_ptr<GLProgram> _upscaleProgram;
    std::unique_ptr<GLViewTarget> _worldTarget;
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

    float _renderScale = 1.0f;
    bool _vertexLighting = false;
    bool _waitForPicture = false;
    std::size_t _maxFramesInFlight = MAX_FRAMES_IN_FLIGHT;
    // The world's own target while the render scale is below 1.
    bool _worldTargetRefused = false;
    // Of the current frame: world pixels per window pixel, each way.
    glm::vec2 _worldScale{1.0f, 1.0f};
    // One per camera slot of the UI, kept from frame to frame.
    std::vector<std::unique_ptr<GLViewTarget>> _viewTargets;
    std::deque<void*> _inFlight;  // fences (GLsync), oldest first
};

}  // namespace engine
