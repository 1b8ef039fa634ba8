#include "engine/render/GLTextPass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GLApi.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLShaders.h"
#include "engine/render/text/FontFace.h"
#include "engine/render/text/GlyphAtlas.h"

namespace engine {
namespace {

// The field value `ems` outside a glyph's outline.
float FieldValueOutside(float ems) {
    const float perPixel = static_cast<float>(FontFace::ON_EDGE) / GlyphAtlas::PADDING;
    return (static_cast<float>(FontFace::ON_EDGE) - perPixel * ems * GlyphAtlas::PIXELS_PER_EM) / 255.0f;
}

}  // namespace

GLTextPass::GLTextPass() : _program(std::make_unique<GLProgram>()) {}

GLTextPass::~GLTextPass() {
    const GLApi& gl = GLApi::Get();
    if (!gl.IsLoaded()) return;
    for (PageTexture& page : _pages) {
        if (page.id != 0) gl.DeleteTextures(1, &page.id);
    }
    if (_vertexArray != 0) gl.DeleteVertexArrays(1, &_vertexArray);
    for (unsigned* buffer : {&_vertexBuffer, &_indexBuffer}) {
        if (*buffer != 0) gl.DeleteBuffers(1, buffer);
    }
}

bool GLTextPass::Initialise(bool gles) {
    if (!_program->Build("text", GLShaders::TEXT_VERTEX, GLShaders::TEXT_FRAGMENT, gles)) return false;
    const GLApi& gl = GLApi::Get();
    gl.GenVertexArrays(1, &_vertexArray);
    gl.GenBuffers(1, &_vertexBuffer);
    gl.GenBuffers(1, &_indexBuffer);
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
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(offsetof(RenderFrame::TextVertex, color)));
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    gl.BindVertexArray(0);
    return true;
}

void GLTextPass::EnsureIndices(std::size_t quads) {
    if (quads <= _indexedQuads) return;
    // Room to grow, so that a few more glyphs do not mean a new buffer every frame.
    const std::size_t count = std::max<std::size_t>(quads + quads / 2, 256);
    std::vector<std::uint32_t> indices;
    indices.reserve(count * 6);
    for (std::uint32_t q = 0; q < count; ++q) {
        const std::uint32_t v = q * 4;
        indices.insert(indices.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
    }
    const GLApi& gl = GLApi::Get();
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                  indices.data(), GL_STATIC_DRAW);
    _indexedQuads = count;
}

void GLTextPass::UploadPages(GlyphAtlas& atlas) {
    const GLApi& gl = GLApi::Get();
    if (_atlas != &atlas) {
        _atlas = &atlas;
        for (PageTexture& page : _pages) page.revision = 0;
    }
    atlas.Rasterise();
    gl.ActiveTexture(GL_TEXTURE0);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t i = 0; i < atlas.PageCount(); ++i) {
        if (i == _pages.size()) {
            PageTexture& created = _pages.emplace_back();
            gl.GenTextures(1, &created.id);
            gl.BindTexture(GL_TEXTURE_2D, created.id);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        const GlyphAtlas::Page& page = atlas.GetPage(i);
        PageTexture& texture = _pages[i];
        if (texture.revision == page.revision) continue;
        gl.BindTexture(GL_TEXTURE_2D, texture.id);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.PageSize(), atlas.PageSize(), 0, GL_RED, GL_UNSIGNED_BYTE,
                      page.pixels.data());
        texture.revision = page.revision;
    }
}

void GLTextPass::Draw(const RenderFrame& frame, const RenderFrame::View& view, RenderStats& stats) {
    if (view.texts.empty() || frame.glyphs == nullptr) return;
    UploadPages(*frame.glyphs);

    _vertices.clear();
    for (const RenderFrame::TextBatch& batch : view.texts) {
        _vertices.insert(_vertices.end(), batch.vertices.begin(), batch.vertices.begin() + batch.QuadCount() * 4);
    }
    if (_vertices.empty()) return;
    EnsureIndices(_vertices.size() / 4);

    const GLApi& gl = GLApi::Get();
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);

    GLProgram& program = *_program;
    program.Use();
    gl.UniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE,
                        glm::value_ptr(view.projection * view.view));
    gl.Uniform1i(program.Uniform("uAtlas"), 0);
    gl.Uniform1f(program.Uniform("uEdge"), FieldValueOutside(0.0f));
    gl.BindVertexArray(_vertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(RenderFrame::TextVertex)),
                  _vertices.data(), GL_STREAM_DRAW);
    gl.ActiveTexture(GL_TEXTURE0);

    std::size_t firstQuad = 0;
    for (const RenderFrame::TextBatch& batch : view.texts) {
        const std::size_t quads = batch.QuadCount();
        if (quads == 0 || batch.page >= _pages.size()) {
            firstQuad += quads;
            continue;
        }
        gl.BindTexture(GL_TEXTURE_2D, _pages[batch.page].id);
        const bool outlined = batch.outline > 0.0f || batch.outlineSoftness > 0.0f;
        gl.Uniform1f(program.Uniform("uOutlineFrom"), outlined ? FieldValueOutside(batch.outline + batch.outlineSoftness) : 0.0f);
        gl.Uniform1f(program.Uniform("uOutlineTo"), outlined ? FieldValueOutside(batch.outline) : 0.0f);
        const Color& c = batch.outlineColor;
        const float outlineColor[4] = {c.r, c.g, c.b, c.a};
        gl.Uniform4fv(program.Uniform("uOutlineColor"), 1, outlineColor);
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(firstQuad * 6 * sizeof(std::uint32_t)));
        stats += {1, 2 * static_cast<std::int64_t>(quads)};
        firstQuad += quads;
    }
    gl.DepthFunc(GL_LESS);
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_CULL_FACE);
    gl.Disable(GL_BLEND);
}

}  // namespace engine
