#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/RenderStats.h"
#include "engine/render/ui/UiFrame.h"

namespace engine {

class GLGlyphTextures;
class GLProgram;
class GLQuadIndices;
class UiAtlas;

// Private to the GL backend: draws the UI's quad stream over the whole window, one call per
// batch, with the UI atlas and the batch's glyph page bound side by side. No depth, blended with
// premultiplied alpha. A batch that shows a camera slot is drawn from the slot's picture instead
// of the atlas, once `drawCamera` has made it.
//
// With a program per shading (for rasterisers on the CPU) each batch is drawn as its runs of
// quads that share a way of being shaded, each with a program that has only that way: more
// calls, far fewer instructions per pixel. The picture is the same: pictures drawn at their size
// or larger are then sampled from the atlas's full-size level alone (no mipmaps to blend).
class GLUiPass {
public:
    // Draws the picture of camera slot i, with any GL state it likes, and returns the texture
    // holding it (premultiplied); 0 leaves the slot out.
    using DrawCamera = std::function<unsigned(std::size_t slot)>;

    explicit GLUiPass(GLGlyphTextures& glyphs);
    ~GLUiPass();
    GLUiPass(const GLUiPass&) = delete;
    GLUiPass& operator=(const GLUiPass&) = delete;

    // False, logged, when the program does not build.
    bool Initialise(bool gles);
    void Draw(const UiFrame& ui, glm::ivec2 drawableSize, RenderStats& stats, const DrawCamera& drawCamera = {});
    // Off by default (one general program, the fewest calls: what a GPU prefers). Turned on
    // after Initialise, it builds every shading's program at once, so that none is compiled
    // late in a run, when a screen first shows its shading.
    void SetProgramPerShading(bool perShading);

private:
    using ShadeType = UiFrame::ShadeType;

    void UploadPictures(UiAtlas& atlas);
    // The pass's GL state: window, blending, vertex array, the atlas on unit 0.
    void BindState(const UiFrame& ui, glm::ivec2 drawableSize);
    // The program for `shade` in use with this frame's screen; the general one where the
    // shading's own did not build.
    void UseProgram(ShadeType shade, const UiFrame& ui);
    // Builds the program for `shade` once; false (logged) when it does not build.
    bool BuildProgram(ShadeType shade);
    void DrawQuads(std::uint32_t firstQuad, std::uint32_t quadCount, RenderStats& stats);

    GLGlyphTextures& _glyphs;
    bool _gles = false;
    bool _perShading = false;
    // Indexed by ShadeType; ShadeType::Any is the general program, built by Initialise.
    std::array<std::unique_ptr<GLProgram>, UiFrame::SHADE_TYPES> _programs;
    std::array<bool, UiFrame::SHADE_TYPES> _programTried{};
    std::vector<UiFrame::ShadeRun> _runs;
    std::unique_ptr<GLQuadIndices> _indices;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _pictures = 0;
    // Bilinear from the full-size level, for pictures drawn at their size.
    unsigned _atSizeSampler = 0;
    const UiAtlas* _picturesAtlas = nullptr;
    std::uint64_t _picturesRevision = 0;
};

}  // namespace engine
