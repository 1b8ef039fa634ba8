/*
 * Keeps a colour texture and a depth buffer behind one framebuffer, and sets up the window's own
 * framebuffer for flat passes. Ensure does nothing while the size holds and otherwise rebuilds all
 * three objects, so names read earlier from Framebuffer or Texture go stale after a resize.
 */
#include "engine/render/GLViewTarget.h"

#include "engine/core/Log.h"
#include "engine/render/GLApi.h"
#include "engine/render/GLClampedTexture.h"

namespace engine {

GLViewTarget::~GLViewTarget() {
    if (GLApi::Get().IsLoaded()) Delete();
}

bool GLViewTarget::Ensure(glm::ivec2 size) {
    if (_framebuffer != 0 && _size == size) return true;
    Delete();
    const GLApi& gl = GLApi::Get();
    _texture = MakeClampedTexture(GL_LINEAR);
    // There are no mipmaps, so level 0 is made the last one and the texture counts as complete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.GenRenderbuffers(1, &_depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, _depth);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.GenFramebuffers(1, &_framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The window's framebuffer is bound again on success and failure alike.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        if (!_refusedLogged) Log::Warningf("OpenGL: the driver refuses a {}x{} target to draw into", size.x, size.y);
        _refusedLogged = true;
        // Back to no framebuffer and zero size, so the next Ensure tries again, without logging
        // twice.
        Delete();
        return false;
    }
    _size = size;
    return true;
}

void GLViewTarget::BindWindowFlat(glm::ivec2 size) {
    const GLApi& gl = GLApi::Get();
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, size.x, size.y);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_DEPTH_TEST);
    // Stays off until the caller restores it, as GLUiPass::Draw does at its end.
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
}

void GLViewTarget::Delete() {
    const GLApi& gl = GLApi::Get();
    if (_framebuffer != 0) gl.DeleteFramebuffers(1, &_framebuffer);
    if (_texture != 0) gl.DeleteTextures(1, &_texture);
    if (_depth != 0) gl.DeleteRenderbuffers(1, &_depth);
    _framebuffer = _texture = _depth = 0;
    _size = {0, 0};
}

}  // namespace engine
