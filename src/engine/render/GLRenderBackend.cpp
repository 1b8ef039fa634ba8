/*
 * Draws a whole frame with OpenGL: the world's views, then the UI over them. Render first waits
 * until few enough earlier frames are pending, draws each view into the window or into a separate
 * world target that is then scaled up, lets the UI pass draw and call back for views shown inside
 * it, and ends with a fence that later frames wait on. Within a view, one instance buffer serves
 * both opaque and transparent batches, so it is uploaded before either is drawn. GL state is
 * shared by all steps, and several of them rely on what the step before restored.
 */
#include "engine/render/GLRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Log.h"
#include "engine/device/Window.h"
#include "engine/render/GLApi.h"
#include "engine/render/GLGlyphTextures.h"
#include "engine/render/GLMeshCache.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLShaders.h"
#include "engine/render/GLTextPass.h"
#include "engine/render/GLUiPass.h"
#include "engine/render/GLViewTarget.h"

namespace engine {
namespace {

// Shadows are this dark at their middle, and lie this far above their ground.
constexpr float SHADOW_DARKNESS = 0.45f;
constexpr float SHADOW_LIFT = 0.02f;
// A fence not reached in this long means a driver that is stuck; the frame goes on regardless.
constexpr GLuint64 FENCE_TIMEOUT_NS = 2'000'000'000;

// GL takes a byte offset into the bound buffer as a pointer: Offset(4) is byte 16.
const void* Offset(std::size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); }

// Sends red, green and blue only; alpha is dropped. Like the two setters below, it acts on the
// program in use, so Use must come first.
void SetColor(GLProgram& program, const char* name, const Color& c) {
    const float rgb[3] = {c.r, c.g, c.b};
    GLApi::Get().Uniform3fv(program.Uniform(name), 1, rgb);
}

void SetVector(GLProgram& program, const char* name, const glm::vec3& v) {
    GLApi::Get().Uniform3fv(program.Uniform(name), 1, glm::value_ptr(v));
}

void SetMatrix(GLProgram& program, const char* name, const glm::mat4& m) {
    // glm stores matrices by column, as GL expects, so no transpose is asked for.
    GLApi::Get().UniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

// Alpha has its own factors so that coverage adds up properly in a transparent target: a
// half-opaque pixel over alpha 0 leaves 0.5, where the colour factors would leave 0.25. Depth
// writes go off while the depth test is left as it is; the caller must turn the writes on again,
// or later depth clears do nothing.
void BlendOver() {
    const GLApi& gl = GLApi::Get();
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.DepthMask(GL_FALSE);
}

}  // namespace

// Returns null at the first step that fails. The order matters: entry points are looked up in the
// current context, and Initialise already calls them.
std::unique_ptr<GLRenderBackend> GLRenderBackend::Create(Window& window) {
    if (!window.MakeCurrent()) {
        Log::Error("OpenGL: the window's context cannot be made current");
        return nullptr;
    }
    // Entry points are loaded afresh for every context: an ES context may resolve them elsewhere.
    if (!GLApi::Get().Load()) return nullptr;
    std::unique_ptr<GLRenderBackend> backend(new GLRenderBackend(window));
    if (!backend->Initialise()) return nullptr;
    const GLApi& gl = GLApi::Get();
    Log::Infof("OpenGL: {} on {}", reinterpret_cast<const char*>(gl.GetString(GL_VERSION)),
               reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)));
    return backend;
}

GLRenderBackend::GLRenderBackend(Window& window)
    : _window(window),
      _meshProgram(std::make_unique<GLProgram>()),
      _vertexLitProgram(std::make_unique<GLProgram>()),
      _skyProgram(std::make_unique<GLProgram>()),
      _quadProgram(std::make_unique<GLProgram>()),
      _upscaleProgram(std::make_unique<GLProgram>()),
      _worldTarget(std::make_unique<GLViewTarget>()),
      _meshes(std::make_unique<GLMeshCache>()),
      _glyphTextures(std::make_unique<GLGlyphTextures>()),
      _text(std::make_unique<GLTextPass>(*_glyphTextures)),
      _ui(std::make_unique<GLUiPass>(*_glyphTextures)) {}

// The names held directly are deleted here; the programs, caches and targets held by pointer are
// destroyed after this body has run.
GLRenderBackend::~GLRenderBackend() {
    const GLApi& gl = GLApi::Get();
    for (void* fence : _inFlight) gl.DeleteSync(static_cast<GLsync>(fence));
    for (unsigned* array : {&_quadArray, &_emptyArray}) {
        if (*array != 0) gl.DeleteVertexArrays(1, array);
    }
    for (unsigned* buffer : {&_instanceBuffer, &_quadBuffer, &_quadInstanceBuffer}) {
        if (*buffer != 0) gl.DeleteBuffers(1, buffer);
    }
}

bool GLRenderBackend::Initialise() {
    const bool gles = _window.IsGles();
    // The chain stops at the first failure, so the buffers below are only made once every program
    // has been built.
    if (!_meshProgram->Build("mesh", GLShaders::MESH_VERTEX, GLShaders::MESH_FRAGMENT, gles) ||
        !_vertexLitProgram->Build("vertex-lit mesh", GLShaders::VERTEX_LIT_MESH_VERTEX,
                                  GLShaders::VERTEX_LIT_MESH_FRAGMENT, gles) ||
        !_skyProgram->Build("sky", GLShaders::SKY_VERTEX, GLShaders::SKY_FRAGMENT, gles) ||
        !_quadProgram->Build("quad", GLShaders::QUAD_VERTEX, GLShaders::QUAD_FRAGMENT, gles) ||
        !_upscaleProgram->Build("upscale", GLShaders::UPSCALE_VERTEX, GLShaders::UPSCALE_FRAGMENT, gles) ||
        !_text->Initialise(gles) || !_ui->Initialise(gles)) {
        return false;
    }
    const GLApi& gl = GLApi::Get();
    gl.GenBuffers(1, &_instanceBuffer);
    gl.GenBuffers(1, &_quadBuffer);
    gl.GenBuffers(1, &_quadInstanceBuffer);
    gl.GenVertexArrays(1, &_quadArray);
    gl.GenVertexArrays(1, &_emptyArray);

    // Ordered for a triangle strip: bottom left, bottom right, top left, top right.
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    gl.BindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    // Shadows and sprites: a quad of corners, and per instance a centre with a radius and a colour.
    gl.BindVertexArray(_quadArray);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
    // An attribute remembers the buffer bound when its pointer is set. Attribute 0 therefore keeps
    // reading the corners, while 1 and 2 read the instance buffer.
    gl.BindBuffer(GL_ARRAY_BUFFER, _quadInstanceBuffer);
    const GLsizei stride = GLShaders::QUAD_FLOATS * sizeof(float);
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(0));
    // One step per instance: all four corners of a quad see the same centre, radius and colour.
    gl.VertexAttribDivisor(1, 1);
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(4));
    gl.VertexAttribDivisor(2, 1);
    gl.BindVertexArray(0);
    // GL holds an error until it is asked for, so one raised by an earlier call also surfaces
    // here.
    if (const GLenum error = gl.GetError(); error != GL_NO_ERROR) {
        Log::Errorf("OpenGL: setting up the renderer failed with error 0x{:x}", error);
        return false;
    }
    return true;
}

glm::ivec2 GLRenderBackend::DrawableSize() const { return _window.DrawableSize(); }

void GLRenderBackend::Finish() {
    GLApi::Get().Finish();
    // The GPU is already done at this point, so this only collects and deletes the fences.
    WaitForFrames(0);
}

// Goes through the setters, so the same limits apply as for values set by hand.
void GLRenderBackend::ConfigureForSoftware() {
    SetRenderScale(SOFTWARE_RENDER_SCALE);
    SetVertexLighting(true);
    SetUiProgramPerShading(true);
    SetMaxFramesInFlight(SOFTWARE_FRAMES_IN_FLIGHT);
}

void GLRenderBackend::SetUiProgramPerShading(bool perShading) { _ui->SetProgramPerShading(perShading); }

void GLRenderBackend::SetMaxFramesInFlight(std::size_t frames) {
    // At least 1, because Render subtracts 1 from it and an unsigned 0 would wrap to a huge
    // number, which would switch the waiting off.
    _maxFramesInFlight = std::clamp<std::size_t>(frames, 1, MAX_FRAMES_IN_FLIGHT);
}

void GLRenderBackend::SetRenderScale(float scale) { _renderScale = std::clamp(scale, 0.1f, 1.0f); }

// Waits for the oldest frames first until at most `keep` remain: with three pending and a keep of
// 1, it waits for two.
void GLRenderBackend::WaitForFrames(std::size_t keep) {
    const GLApi& gl = GLApi::Get();
    while (_inFlight.size() > keep) {
        const auto fence = static_cast<GLsync>(_inFlight.front());
        _inFlight.pop_front();
        // The flush bit makes sure the fence has been sent to the GPU, as waiting on one still
        // queued could run to the timeout. A timeout is not logged, and the fence is deleted all
        // the same.
        if (gl.ClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, FENCE_TIMEOUT_NS) == GL_WAIT_FAILED) {
            Log::Error("OpenGL: waiting for a frame to finish failed");
        }
        gl.DeleteSync(fence);
    }
}

bool GLRenderBackend::EnsureWorldTarget(const glm::ivec2& size) {
    // One refusal is final for this backend, so the allocation is not tried and logged again every
    // frame.
    if (_worldTargetRefused) return false;
    if (_worldTarget->Ensure(size)) return true;
    Log::Warning("OpenGL: the world is drawn into the window at its size");
    // Views inside the UI are sized by this scale too, so they go to full size as well.
    _renderScale = 1.0f;
    _worldTargetRefused = true;
    return false;
}

// Rounds the edges, not the sizes, so views that touch in the window still touch when scaled. At a
// scale of 0.5, views at x 0 to 101 and 101 to 200 become 0 to 51 and 51 to 100. Rounding the
// widths instead would give 51 and 50, one pixel too many.
glm::ivec4 GLRenderBackend::WorldRect(const glm::ivec4& r) const {
    const auto x0 = static_cast<int>(std::lround(static_cast<float>(r.x) * _worldScale.x));
    const auto y0 = static_cast<int>(std::lround(static_cast<float>(r.y) * _worldScale.y));
    const auto x1 = static_cast<int>(std::lround(static_cast<float>(r.x + r.z) * _worldScale.x));
    const auto y1 = static_cast<int>(std::lround(static_cast<float>(r.y + r.w) * _worldScale.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

RenderStats GLRenderBackend::Render(const RenderFrame& frame) {
    const GLApi& gl = GLApi::Get();
    RenderStats stats;
    // Room for this frame among those the driver is still drawing.
    WaitForFrames(_maxFramesInFlight - 1);

    // At a scale of 0.5, 1280 by 720 becomes 640 by 360; the lower bound of 1 keeps a tiny window
    // from giving an empty target.
    const glm::ivec2 worldSize =
        _renderScale < 1.0f
            ? glm::max(glm::ivec2(glm::round(glm::vec2(frame.size) * _renderScale)), glm::ivec2(1))
            : frame.size;
    // A window without a depth buffer has its world drawn apart even at full size.
    const bool apart = (worldSize != frame.size || !_window.HasDepthBuffer()) && EnsureWorldTarget(worldSize);
    const glm::ivec2 drawn = apart ? worldSize : frame.size;
    // Worked out from the size really drawn, so it is 1 on both axes when the target was refused,
    // whatever the scale was. The lower bound avoids dividing by zero for an empty window.
    _worldScale = glm::vec2(drawn) / glm::vec2(glm::max(frame.size, glm::ivec2(1)));

    gl.BindFramebuffer(GL_FRAMEBUFFER, apart ? _worldTarget->Framebuffer() : 0);
    // Clearing obeys the scissor box and the write masks, so leftovers from the last frame must be
    // reset first.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Viewport(0, 0, drawn.x, drawn.y);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    // Clearing is not free in software; skip it when a view paints the whole picture anyway.
    const bool covered = std::any_of(frame.views.begin(), frame.views.end(), [&frame](const RenderFrame::View& v) {
        return v.clear != Camera::ClearType::DepthOnly && v.viewport == glm::ivec4(0, 0, frame.size.x, frame.size.y);
    });
    if (!covered) {
        gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const RenderFrame::View& view : frame.views) DrawView(frame, view, WorldRect(view.viewport), stats);
    gl.Disable(GL_SCISSOR_TEST);
    // Scaled up as a textured quad: a software rasteriser fills such a plain copy far faster than
    // it runs a framebuffer blit.
    if (apart) DrawUpscale(frame.size);
    // From here on everything is drawn into the window at its full size, over the world.
    gl.Viewport(0, 0, frame.size.x, frame.size.y);
    // DrawUiView leaves its own framebuffer and viewport set, so whoever calls back must return to
    // the window's before drawing on.
    _ui->Draw(frame.ui, frame.size, stats, [&](std::size_t slot) { return DrawUiView(frame, slot, stats); });
    gl.BindVertexArray(0);
    gl.Disable(GL_SCISSOR_TEST);
    // Done after all drawing, when no pointer to a cache entry is still in use.
    _meshes->Prune();

    // Placed after the frame's last draw, so reaching it means that everything above has finished.
    _inFlight.push_back(gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    if (_waitForPicture) WaitForFrames(0);
    return stats;
}

// Returns the texture holding the view's picture, or 0 for an unknown slot or a target that cannot
// be made. Targets are kept by slot and reused from frame to frame.
unsigned GLRenderBackend::DrawUiView(const RenderFrame& frame, std::size_t slot, RenderStats& stats) {
    if (slot >= frame.uiViews.size()) return 0;
    const RenderFrame::View& view = frame.uiViews[slot];
    // At the world's share of the window's pixels.
    const glm::ivec2 size =
        glm::max(glm::ivec2(glm::round(glm::vec2(view.viewport.z, view.viewport.w) * _renderScale)), glm::ivec2(1));
    while (_viewTargets.size() <= slot) _viewTargets.push_back(std::make_unique<GLViewTarget>());
    GLViewTarget& target = *_viewTargets[slot];
    if (!target.Ensure(size)) return 0;
    const GLApi& gl = GLApi::Get();
    gl.BindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
    gl.Disable(GL_SCISSOR_TEST);
    gl.Viewport(0, 0, size.x, size.y);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Starts fully transparent, so a view that does not paint its background lets the UI behind it
    // show. A solid background overwrites this with alpha 1.
    gl.ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // Depth is left to DrawView, which clears it whatever the view's clear type.
    gl.Clear(GL_COLOR_BUFFER_BIT);
    DrawView(frame, view, {0, 0, size.x, size.y}, stats);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_DEPTH_TEST);
    return target.Texture();
}

// Draws in the order blending needs: opaque batches, the sky behind them, then shadows,
// transparent batches, sprites and text, which mix with what is already there. `r` is the view's
// rectangle in pixels of the bound framebuffer, which differs from view.viewport when the world is
// scaled.
void GLRenderBackend::DrawView(const RenderFrame& frame, const RenderFrame::View& view, const glm::ivec4& r,
                               RenderStats& stats) {
    const GLApi& gl = GLApi::Get();
    gl.Viewport(r.x, r.y, r.z, r.w);
    gl.Scissor(r.x, r.y, r.z, r.w);
    // The viewport does not limit a clear; without the scissor box, each view would wipe the whole
    // target.
    gl.Enable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_TRUE);
    switch (view.clear) {
        case Camera::ClearType::SolidColor:
            gl.ClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
            gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearType::Sky:
            // The sky is drawn once the opaque world stands, only where nothing else is.
            gl.Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearType::DepthOnly:
            gl.Clear(GL_DEPTH_BUFFER_BIT);
            break;
    }

    // Must precede both DrawBatches calls, which only point into this buffer.
    UploadInstances(view);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    // Front faces wind clockwise in the game's left-handed frame.
    gl.FrontFace(GL_CW);
    // Transparent instances lie behind all opaque ones in the buffer: opaque batches of 2, 1 and 4
    // make the transparent ones start at instance 7.
    std::size_t opaqueInstances = 0;
    for (const auto& batch : view.opaque) opaqueInstances += batch.instances.size();
    DrawBatches(frame, view, view.opaque, 0, stats);
    if (view.clear == Camera::ClearType::Sky) DrawSky(view, stats);
    DrawShadows(view, stats);
    // Set here and not left to DrawShadows, which ends with blending off and depth writes on.
    BlendOver();
    DrawBatches(frame, view, view.transparent, opaqueInstances, stats);
    DrawSprites(view, stats);
    _text->Draw(frame, view, stats);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
}

void GLRenderBackend::DrawUpscale(const glm::ivec2& windowSize) {
    const GLApi& gl = GLApi::Get();
    GLViewTarget::BindWindowFlat(windowSize);
    gl.Disable(GL_BLEND);
    _upscaleProgram->Use();
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, _worldTarget->Texture());
    // The core profile refuses to draw without a vertex array, even when no attribute is read from
    // one.
    gl.BindVertexArray(_emptyArray);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_CULL_FACE);
}

void GLRenderBackend::DrawSky(const RenderFrame::View& view, RenderStats& stats) {
    const GLApi& gl = GLApi::Get();
    // On the far plane: it passes only where the depth buffer is still clear.
    gl.Enable(GL_DEPTH_TEST);
    // The cleared depth equals the far plane's, so GL_LESS would reject the sky everywhere.
    gl.DepthFunc(GL_LEQUAL);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_FALSE);
    _skyProgram->Use();
    // The inverse leads from clip space back to the world, from which a view direction for each
    // pixel can be had.
    SetMatrix(*_skyProgram, "uInverseViewProjection", glm::inverse(view.projection * view.view));
    SetVector(*_skyProgram, "uCameraPosition", view.cameraPosition);
    SetColor(*_skyProgram, "uTop", view.skyTop);
    SetColor(*_skyProgram, "uHorizon", view.skyHorizon);
    SetColor(*_skyProgram, "uBottom", view.skyBottom);
    gl.BindVertexArray(_emptyArray);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.DepthMask(GL_TRUE);
    // Put back for the transparent batches and sprites, which set no depth function of their own.
    gl.DepthFunc(GL_LESS);
    gl.Enable(GL_CULL_FACE);
    stats += {1, 1};
}

// Packs 33 floats per instance: 16 for the model matrix, 9 for the normal matrix, 4 for colour and
// 4 for emission. DrawBatches reads them at offsets 0, 16, 25 and 29, so the two must change
// together, along with INSTANCE_FLOATS.
void GLRenderBackend::UploadInstances(const RenderFrame::View& view) {
    _instanceData.clear();
    for (const auto* batches : {&view.opaque, &view.transparent}) {
        for (const RenderFrame::Batch& batch : *batches) {
            for (const RenderFrame::Instance& instance : batch.instances) {
                const float* model = glm::value_ptr(instance.model);
                _instanceData.insert(_instanceData.end(), model, model + 16);
                // The inverse transpose keeps normals at right angles to surfaces under uneven
                // scaling: stretching x by 2 scales a normal's x by 0.5.
                const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(instance.model)));
                const float* n = glm::value_ptr(normal);
                _instanceData.insert(_instanceData.end(), n, n + 9);
                const Color& c = instance.color;
                const Color& e = instance.emission;
                _instanceData.insert(_instanceData.end(), {c.r, c.g, c.b, c.a, e.r, e.g, e.b, e.a});
            }
        }
    }
    if (_instanceData.empty()) return;
    const GLApi& gl = GLApi::Get();
    gl.BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // A fresh store each view: the driver need not wait for the previous draws to finish.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceData.size() * sizeof(float)), _instanceData.data(),
                  GL_STREAM_DRAW);
}

// `firstInstance` is where the first of these batches starts in the buffer filled by
// UploadInstances, so the batches must come in the order they were packed.
void GLRenderBackend::DrawBatches(const RenderFrame& frame, const RenderFrame::View& view,
                                  const std::vector<RenderFrame::Batch>& batches, std::size_t firstInstance,
                                  RenderStats& stats) {
    if (batches.empty()) return;
    const GLApi& gl = GLApi::Get();
    GLProgram& program = _vertexLighting ? *_vertexLitProgram : *_meshProgram;
    program.Use();
    SetMatrix(program, "uViewProjection", view.projection * view.view);
    SetVector(program, "uLightDirection", frame.light.direction);
    const Color& l = frame.light.color;
    SetVector(program, "uLightColor", glm::vec3(l.r, l.g, l.b) * frame.light.intensity);
    SetColor(program, "uAmbient", frame.light.ambient);
    SetVector(program, "uCameraPosition", view.cameraPosition);
    const GLsizei stride = GLShaders::INSTANCE_FLOATS * sizeof(float);
    for (const RenderFrame::Batch& batch : batches) {
        const std::size_t first = firstInstance;
        // Advanced before any skip, because a batch that is not drawn still has its instances in
        // the buffer.
        firstInstance += batch.instances.size();
        if (batch.instances.empty() || !batch.mesh || batch.subMesh >= batch.mesh->SubMeshes().size()) continue;
        const GLMeshCache::Entry* entry = _meshes->Get(batch.mesh);
        if (entry == nullptr) continue;
        const Mesh::SubMesh& subMesh = batch.mesh->SubMeshes()[batch.subMesh];
        gl.Uniform1f(program.Uniform("uLit"), batch.shader == ShaderType::Unlit ? 0.0f : 1.0f);
        gl.BindVertexArray(entry->vertexArray);
        // Binding a vertex array does not change the array buffer, and the pointers below record
        // whichever buffer is bound.
        gl.BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        // Neither GL 3.3 nor ES 3.0 can start a draw at a given instance, so the attributes are
        // moved instead: a batch starting at instance 2 begins 66 floats, or 264 bytes, into the
        // buffer.
        const std::size_t base = first * GLShaders::INSTANCE_FLOATS;
        // A matrix attribute takes one location per column, so each column gets its own pointer.
        for (unsigned column = 0; column < 4; ++column) {
            gl.VertexAttribPointer(GLShaders::INSTANCE_MODEL + column, 4, GL_FLOAT, GL_FALSE, stride,
                                   Offset(base + column * 4));
        }
        for (unsigned column = 0; column < 3; ++column) {
            gl.VertexAttribPointer(GLShaders::INSTANCE_NORMAL_MATRIX + column, 3, GL_FLOAT, GL_FALSE, stride,
                                   Offset(base + 16 + column * 3));
        }
        gl.VertexAttribPointer(GLShaders::INSTANCE_COLOR, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + 25));
        gl.VertexAttribPointer(GLShaders::INSTANCE_EMISSION, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + 29));
        const auto count = static_cast<GLsizei>(batch.instances.size());
        // The start is counted in indices but GL wants bytes: index 36 is byte 144.
        gl.DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(subMesh.indexCount), GL_UNSIGNED_INT,
                                 reinterpret_cast<const void*>(subMesh.indexStart * sizeof(std::uint32_t)), count);
        // Counts one draw call and its triangles: 36 indices drawn 5 times make 60.
        stats += {1, static_cast<std::int64_t>(subMesh.indexCount / 3) * count};
    }
}

void GLRenderBackend::DrawShadows(const RenderFrame::View& view, RenderStats& stats) {
    if (view.shadows.empty()) return;
    _quadData.clear();
    for (const RenderFrame::Shadow& s : view.shadows) {
        // Black, with the strength carried in alpha: a strength of 0.5 gives 0.225.
        _quadData.insert(_quadData.end(), {s.position.x, s.position.y + SHADOW_LIFT, s.position.z, s.radius, 0.0f, 0.0f,
                                           0.0f, SHADOW_DARKNESS * s.strength});
    }
    const GLApi& gl = GLApi::Get();
    BlendOver();
    gl.Disable(GL_CULL_FACE);
    gl.DepthFunc(GL_LEQUAL);
    // Drawn on the ground they lie on: pulled toward the camera so the ground does not hide them.
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    gl.PolygonOffset(-1.0f, -2.0f);
    // The world's x and z axes lay the quads flat on the ground.
    DrawQuads(view, {1, 0, 0}, {0, 0, 1}, 0.3f, stats);
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    // The rest of the view expects the usual depth function, culling and depth writes, so all are
    // put back.
    gl.DepthFunc(GL_LESS);
    gl.Enable(GL_CULL_FACE);
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_TRUE);
}

void GLRenderBackend::DrawSprites(const RenderFrame::View& view, RenderStats& stats) {
    if (view.sprites.empty()) return;
    _quadData.clear();
    for (const RenderFrame::Sprite& s : view.sprites) {
        // The corners run from -1 to 1, so half the size serves as the radius: a size of 2 spans
        // one unit each way.
        _quadData.insert(_quadData.end(), {s.position.x, s.position.y, s.position.z, 0.5f * s.size, s.color.r,
                                           s.color.g, s.color.b, s.color.a});
    }
    BlendOver();
    GLApi::Get().Disable(GL_CULL_FACE);
    // The camera's right and up in world space: the first two rows of the view matrix.
    const glm::mat4& v = view.view;
    // glm indexes the column first, so v[0][0], v[1][0], v[2][0] is a row. These axes keep the
    // sprites facing the camera.
    DrawQuads(view, {v[0][0], v[1][0], v[2][0]}, {v[0][1], v[1][1], v[2][1]}, 0.55f, stats);
}

// Draws what the caller has packed into _quadData, spanning each quad along the two axes.
// Blending, culling and the depth state are the caller's to set.
void GLRenderBackend::DrawQuads(const RenderFrame::View& view, const glm::vec3& axisA, const glm::vec3& axisB,
                                float softStart, RenderStats& stats) {
    const GLApi& gl = GLApi::Get();
    gl.BindBuffer(GL_ARRAY_BUFFER, _quadInstanceBuffer);
    // Replaces the store but keeps the buffer's name, so the pointers recorded in _quadArray stay
    // right.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quadData.size() * sizeof(float)), _quadData.data(),
                  GL_STREAM_DRAW);
    GLProgram& program = *_quadProgram;
    program.Use();
    SetMatrix(program, "uViewProjection", view.projection * view.view);
    SetVector(program, "uAxisA", axisA);
    SetVector(program, "uAxisB", axisB);
    gl.Uniform1f(program.Uniform("uSoftStart"), softStart);
    gl.BindVertexArray(_quadArray);
    // Eight floats make a quad, so 24 floats are 3 instances.
    const auto count = static_cast<GLsizei>(_quadData.size() / GLShaders::QUAD_FLOATS);
    gl.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    stats += {1, 2 * static_cast<std::int64_t>(count)};
}

}  // namespace engine
