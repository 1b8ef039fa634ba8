#pragma once

#include <memory>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

class GLGlyphTextures;
class GLProgram;
class GLQuadIndices;

// Private to the GL backend: draws a view's text batches, one call per batch, with the glyph
// atlas's pages as textures (rasterised and uploaded as they change). Blended over what is drawn
// and depth-tested against it without writing depth.
class GLTextPass {
public:
    explicit GLTextPass(GLGlyphTextures& glyphs);
    ~GLTextPass();
    GLTextPass(const GLTextPass&) = delete;
    GLTextPass& operator=(const GLTextPass&) = delete;

    // False, logged, when the program does not build.
    bool Initialise(bool gles);
    void Draw(const RenderFrame& frame, const RenderFrame::View& view, RenderStats& stats);

private:
    GLGlyphTextures& _glyphs;
    std::unique_ptr<GLProgram> _program;
    std::unique_ptr<GLQuadIndices> _indices;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    std::vector<RenderFrame::TextVertex> _vertices;
};

}  // namespace engine
