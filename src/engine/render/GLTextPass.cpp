/*
 * Draws a view's world labels as textured quads whose glyph shapes come from distance fields.
 * Initialise builds the program and vertex layout and has to succeed before Draw is called. Draw
 * brings the glyph textures up to date, gathers the quads of the view's batches into one vertex
 * buffer, then issues a draw per batch, since page and outline differ between them. It sets its
 * own blend, depth and culling state and puts fixed values back at the end.
 */
#include "engine/render/GLTextPass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GLApi.h"
#include "engine/render/GLGlyphTextures.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLQuadIndices.h"
#include "engine/render/GLShaders.h"
#include "engine/render/text/GlyphAtlas.h"

namespace engine {

GLTextPass::GLTextPass(GLGlyphTextures& glyphs)
    : _glyphs(glyphs), _program(std::make_unique<GLProgram>()), _indices(std::make_unique<GLQuadIndices>()) {}

// Names still 0 were never generated: Initialise returns before making them when the program does
// not build.
GLTextPass::~GLTextPass() {
    const GLApi& gl = GLApi::Get();
    if (!gl.IsLoaded()) return;
    if (_vertexArray != 0) gl.DeleteVertexArrays(1, &_vertexArray);
    if (_vertexBuffer != 0) gl.DeleteBuffers(1, &_vertexBuffer);
}

bool GLTextPass::Initialise(bool gles) {
    if (!_program->Build("text", GLShaders::TEXT_VERTEX, GLShaders::TEXT_FRAGMENT, gles)) return false;
    const GLApi& gl = GLApi::Get();
    gl.GenVertexArrays(1, &_vertexArray);
    gl.GenBuffers(1, &_vertexBuffer);
    gl.BindVertexArray(_vertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const GLsizei stride = sizeof(RenderFrame::TextVertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(RenderFrame::TextVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(RenderFrame::TextVertex, uv)));
    gl.EnableVertexAttribArray(2);
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(offsetof(RenderFrame::TextVertex, color)));
    gl.BindVertexArray(0);
    return true;
}

void GLTextPass::Draw(const RenderFrame& frame, const RenderFrame::View& view, RenderStats& stats) {
    if (view.texts.empty() || frame.glyphs == nullptr) return;
    _glyphs.Update(*frame.glyphs);

    _vertices.clear();
    for (const RenderFrame::TextBatch& batch : view.texts) {
        // Exactly four corners per counted quad, so that the offsets summed in the draw loop match
        // this buffer.
        _vertices.insert(_vertices.end(), batch.vertices.begin(), batch.vertices.begin() + batch.QuadCount() * 4);
    }
    if (_vertices.empty()) return;

    const GLApi& gl = GLApi::Get();
    gl.Enable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    // Nearer geometry hides labels, but the quads' depth is not written, so they cannot hide what
    // is drawn later.
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);

    GLProgram& program = *_program;
    program.Use();
    gl.UniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE,
                        glm::value_ptr(view.projection * view.view));
    gl.Uniform1i(program.Uniform("uAtlas"), 0);
    gl.Uniform1f(program.Uniform("uEdge"), GlyphAtlas::FieldValueOutside(0.0f));
    gl.BindVertexArray(_vertexArray);
    // After the vertex array, which records the element buffer binding.
    _indices->Bind(_vertices.size() / 4);
    gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(RenderFrame::TextVertex)),
                  _vertices.data(), GL_STREAM_DRAW);
    gl.ActiveTexture(GL_TEXTURE0);

    std::size_t firstQuad = 0;
    for (const RenderFrame::TextBatch& batch : view.texts) {
        const std::size_t quads = batch.QuadCount();
        const unsigned texture = _glyphs.Texture(batch.page);
        if (quads == 0 || texture == 0) {
            // A skipped batch's corners are in the buffer all the same, so the offset still moves
            // past them.
            firstQuad += quads;
            continue;
        }
        gl.BindTexture(GL_TEXTURE_2D, texture);
        const bool outlined = batch.outline > 0.0f || batch.outlineSoftness > 0.0f;
        // Equal ends turn the outline off: the shader wants uOutlineTo above uOutlineFrom.
        gl.Uniform1f(program.Uniform("uOutlineFrom"), outlined ? GlyphAtlas::FieldValueOutside(batch.outline + batch.outlineSoftness) : 0.0f);
        gl.Uniform1f(program.Uniform("uOutlineTo"), outlined ? GlyphAtlas::FieldValueOutside(batch.outline) : 0.0f);
        const Color& c = batch.outlineColor;
        const float outlineColor[4] = {c.r, c.g, c.b, c.a};
        gl.Uniform4fv(program.Uniform("uOutlineColor"), 1, outlineColor);
        // Six indices per quad: after a batch of 3 quads, one of 5 starts at byte 3 * 6 * 4 = 72,
        // draws 30 indices and counts 10 triangles.
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(firstQuad * 6 * sizeof(std::uint32_t)));
        stats += {1, 2 * static_cast<std::int64_t>(quads)};
        firstQuad += quads;
    }
    gl.DepthFunc(GL_LESS);
    // A depth clear obeys this mask too, so leaving it off would keep old depths.
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_CULL_FACE);
    gl.Disable(GL_BLEND);
}

}  // namespace engine
