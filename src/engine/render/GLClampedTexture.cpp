/*
 * Creates a texture name and sets its sampling, leaving the storage to the caller.
 */
#include "engine/render/GLClampedTexture.h"

#include "engine/render/GLApi.h"

namespace engine {

unsigned MakeClampedTexture(int minFilter) {
    const GLApi& gl = GLApi::Get();
    unsigned texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    // GL's default minification filter expects mipmaps; a texture holding only level 0 would be
    // incomplete under it, so the caller must choose.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace engine
