/*
 * Draws one frame of UI quads over the window. Draw first brings the atlas and glyph textures up
 * to date, then binds the pass's state, uploads the whole vertex stream once and walks the batches
 * in order, so that later quads blend over earlier ones. Each batch becomes one or more runs, and
 * the program changes only where the shading does. Initialise must have succeeded before a draw,
 * since UseProgram falls back on the general program it builds. A camera callback may disturb any
 * GL state, so BindState runs again after it.
 */
#include "engine/render/GLUiPass.h"

#include <cstddef>
#include <string>

#include <fmt/format.h>

#include "engine/render/GLApi.h"
#include "engine/render/GLClampedTexture.h"
#include "engine/render/GLGlyphTextures.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLQuadIndices.h"
#include "engine/render/GLShaders.h"
#include "engine/render/GLViewTarget.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/ui/UiAtlas.h"

namespace engine {
namespace {

// Mipmap levels of the UI atlas: the gap between pictures keeps this many from bleeding.
constexpr int PICTURE_LEVELS = 2;

const void* At(std::size_t offset) { return reinterpret_cast<const void*>(offset); }

}  // namespace

GLUiPass::GLUiPass(GLGlyphTextures& glyphs) : _glyphs(glyphs), _indices(std::make_unique<GLQuadIndices>()) {}

GLUiPass::~GLUiPass() {
    const GLApi& gl = GLApi::Get();
    if (!gl.IsLoaded()) return;
    if (_pictures != 0) gl.DeleteTextures(1, &_pictures);
    if (_atSizeSampler != 0) gl.DeleteSamplers(1, &_atSizeSampler);
    if (_vertexArray != 0) gl.DeleteVertexArrays(1, &_vertexArray);
    if (_vertexBuffer != 0) gl.DeleteBuffers(1, &_vertexBuffer);
}

bool GLUiPass::BuildProgram(ShadeType shade) {
    const auto index = static_cast<std::size_t>(shade);
    // Each shading is tried once: a failed build is remembered too, so a draw that falls back does
    // not compile it again every frame.
    if (_programTried[index]) return _programs[index] != nullptr;
    _programTried[index] = true;
    // The index goes in front of the shared source as a define: shading 2 compiles with UI_SHADE
    // 2.
    const std::string fragment = fmt::format("#define UI_SHADE {}\n{}", index, GLShaders::UI_FRAGMENT);
    auto program = std::make_unique<GLProgram>();
    if (!program->Build(fmt::format("ui ({})", index), GLShaders::UI_VERTEX, fragment.c_str(), _gles)) return false;
    // Uniform1i writes to the program in use. The texture units stay the same, so setting them
    // once is enough.
    program->Use();
    const GLApi& gl = GLApi::Get();
    gl.Uniform1i(program->Uniform("uPictures"), 0);
    gl.Uniform1i(program->Uniform("uGlyphs"), 1);
    _programs[index] = std::move(program);
    return true;
}

bool GLUiPass::Initialise(bool gles) {
    _gles = gles;
    if (!BuildProgram(ShadeType::Any)) return false;
    const GLApi& gl = GLApi::Get();
    gl.GenVertexArrays(1, &_vertexArray);
    gl.GenBuffers(1, &_vertexBuffer);
    gl.BindVertexArray(_vertexArray);
    // VertexAttribPointer records the buffer bound at the time, so this comes before the loop.
    gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    using Vertex = UiFrame::Vertex;
    const GLsizei stride = sizeof(Vertex);
    struct Attribute {
        GLint size;
        GLenum type;
        GLboolean normalised;
        std::size_t offset;
    };
    // An entry's place here is its attribute location, so the order must match the vertex shader's
    // inputs. Normalised bytes reach it as 0 to 1: 255 reads as 1.0.
    const Attribute attributes[] = {
        {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, position)}, {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv)},
        {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, local)},    {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color)},
        {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color2)}, {4, GL_FLOAT, GL_FALSE, offsetof(Vertex, shape)},
        {4, GL_FLOAT, GL_FALSE, offsetof(Vertex, style)},
    };
    for (GLuint i = 0; i < std::size(attributes); ++i) {
        gl.EnableVertexAttribArray(i);
        gl.VertexAttribPointer(i, attributes[i].size, attributes[i].type, attributes[i].normalised, stride,
                               At(attributes[i].offset));
    }
    gl.BindVertexArray(0);

    _pictures = MakeClampedTexture(GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, PICTURE_LEVELS);
    // Until the atlas has pictures: one clear pixel.
    const std::uint8_t clear[4] = {0, 0, 0, 0};
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    // Only level 0 exists so far; UploadPictures turns the mipmapped filter back on once it has
    // built the rest.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);

    // A bound sampler overrides the texture's own filters, so the atlas can be read without
    // mipmaps and keep its settings.
    gl.GenSamplers(1, &_atSizeSampler);
    for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
        gl.SamplerParameteri(_atSizeSampler, filter, GL_LINEAR);
    }
    for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        gl.SamplerParameteri(_atSizeSampler, wrap, GL_CLAMP_TO_EDGE);
    }
    return true;
}

void GLUiPass::SetProgramPerShading(bool perShading) {
    _perShading = perShading;
    // Before Initialise only the choice is kept; UseProgram then builds a shading's program when
    // it is first needed.
    if (!perShading || _vertexArray == 0) return;
    for (std::size_t shade = 0; shade < UiFrame::SHADE_TYPES; ++shade) BuildProgram(static_cast<ShadeType>(shade));
}

void GLUiPass::UploadPictures(UiAtlas& atlas) {
    atlas.Rasterise();
    // The atlas is compared as well as the revision, as two atlases could carry the same number.
    if (&atlas == _picturesAtlas && atlas.Revision() == _picturesRevision) return;
    if (atlas.Pixels().empty()) {
        // Let go after another backend's upload.
        atlas.PaintAll();
        atlas.Rasterise();
        // Nothing is recorded on this path, so the next draw tries again.
        if (atlas.Pixels().empty()) return;
    }
    _picturesAtlas = &atlas;
    _picturesRevision = atlas.Revision();
    const GLApi& gl = GLApi::Get();
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, _pictures);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.Width(), atlas.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  atlas.Pixels().data());
    gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    atlas.ReleasePixels();
}

void GLUiPass::BindState(const UiFrame& ui, glm::ivec2 drawableSize) {
    const GLApi& gl = GLApi::Get();
    GLViewTarget::BindWindowFlat(drawableSize);
    gl.Enable(GL_BLEND);
    // Colours are premultiplied, so the source counts in full: half-clear white, stored as 0.5 in
    // all four channels, over black gives 0.5 + 0 * 0.5 = 0.5.
    gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.BindVertexArray(_vertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The element buffer binding belongs to the vertex array, so that must be bound first.
    _indices->Bind(ui.QuadCount());
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, _pictures);
}

void GLUiPass::UseProgram(ShadeType shade, const UiFrame& ui) {
    if (!BuildProgram(shade)) shade = ShadeType::Any;
    GLProgram& program = *_programs[static_cast<std::size_t>(shade)];
    program.Use();
    // Uniform values belong to a program, so each switch sets the screen size anew.
    const float screen[2] = {ui.screenSize.x, ui.screenSize.y};
    GLApi::Get().Uniform2fv(program.Uniform("uScreen"), 1, screen);
}

void GLUiPass::DrawQuads(std::uint32_t firstQuad, std::uint32_t quadCount, RenderStats& stats) {
    // Six 32-bit indices make a quad: 3 quads from quad 10 draw 18 indices starting at byte 240.
    GLApi::Get().DrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT,
                              At(static_cast<std::size_t>(firstQuad) * 6 * sizeof(std::uint32_t)));
    ++stats.uiDrawCalls;
    stats.uiTriangles += 2 * static_cast<std::int64_t>(quadCount);
}

void GLUiPass::Draw(const UiFrame& ui, glm::ivec2 drawableSize, RenderStats& stats, const DrawCamera& drawCamera) {
    if (ui.QuadCount() == 0) return;
    if (ui.pictures != nullptr) UploadPictures(*ui.pictures);
    if (ui.glyphs != nullptr) _glyphs.Update(*ui.glyphs);

    const GLApi& gl = GLApi::Get();
    BindState(ui, drawableSize);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(UiFrame::Vertex)),
                  ui.vertices.data(), GL_STREAM_DRAW);

    // The shading whose program is in use (none at first: a camera's picture is drawn with
    // programs of its own). The at-size sampler is bound to unit 0 while that shading is.
    constexpr std::size_t NONE = UiFrame::SHADE_TYPES;
    std::size_t current = NONE;
    for (const UiFrame::Batch& batch : ui.batches) {
        if (batch.quadCount == 0) continue;
        if (batch.camera >= 0) {
            // Otherwise the at-size sampler would override the filters of whatever the callback
            // samples on unit 0.
            gl.BindSampler(0, 0);
            const unsigned picture = drawCamera ? drawCamera(static_cast<std::size_t>(batch.camera)) : 0;
            BindState(ui, drawableSize);
            current = NONE;
            if (picture == 0) continue;
            gl.BindTexture(GL_TEXTURE_2D, picture);
        }
        gl.ActiveTexture(GL_TEXTURE1);
        gl.BindTexture(GL_TEXTURE_2D, _glyphs.Texture(batch.glyphPage));
        if (_perShading) {
            // The scale is drawable pixels per UI unit: 2560 pixels over a screen 1280 wide give
            // 2.
            ui.ShadeRuns(batch, _runs, static_cast<float>(drawableSize.x) / ui.screenSize.x);
        } else {
            _runs.assign(1, {ShadeType::Any, batch.firstQuad, batch.quadCount});
        }
        for (const UiFrame::ShadeRun& run : _runs) {
            if (current != static_cast<std::size_t>(run.shade)) {
                UseProgram(run.shade, ui);
                const bool atSize = run.shade == ShadeType::PictureAtSize;
                // NONE counts as not at size, which matches the cleared sampler, so the sampler is
                // bound only on entering or leaving that shading.
                if (atSize != (current == static_cast<std::size_t>(ShadeType::PictureAtSize))) {
                    gl.BindSampler(0, atSize ? _atSizeSampler : 0);
                }
                current = static_cast<std::size_t>(run.shade);
            }
            DrawQuads(run.firstQuad, run.quadCount, stats);
        }
        gl.ActiveTexture(GL_TEXTURE0);
        if (batch.camera >= 0) gl.BindTexture(GL_TEXTURE_2D, _pictures);
    }
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindSampler(0, 0);
    gl.BindVertexArray(0);
    gl.Disable(GL_BLEND);
    // BindWindowFlat turned depth writes and culling off. The depth mask governs clears too, so a
    // later depth clear needs it on again.
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_CULL_FACE);
}

}  // namespace engine
