#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

class GLProgram;
class GlyphAtlas;

// Private to the GL backend: draws a view's text batches, one call per batch, with the glyph
// atlas's pages as textures (rasterised and uploaded as they change). Blended over what is drawn
// and depth-tested against it without writing depth.
class GLTextPass {
public:
    GLTextPass();
    ~GLTextPass();
    GLTextPass(const GLTextPass&) = delete;
    GLTextPass& operator=(const GLTextPass&) = delete;

    // False, logged, when the program does not build.
    bool Initialise(bool gles);
    void Draw(const RenderFrame& frame, const RenderFrame::View& view, RenderStats& stats);

private:
    void UploadPages(GlyphAtlas& atlas);
    void EnsureIndices(std::size_t quads);

    struct PageTexture {
        unsigned id = 0;
        std::uint64_t revision = 0;
    };

    std::unique_ptr<GLProgram> _program;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    std::size_t _indexedQuads = 0;
    const GlyphAtlas* _atlas = nullptr;
    std::vector<PageTexture> _pages;
    std::vector<RenderFrame::TextVertex> _vertices;
};

}  // namespace engine
