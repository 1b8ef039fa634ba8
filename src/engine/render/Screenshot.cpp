/*
 * Reads the window's back buffer into an RGBA image and writes it as a PNG. Save chains Capture
 * and WritePng, and an empty image is how Capture reports failure to it. OpenGL delivers rows from
 * the bottom, so Capture turns them over before anyone sees the image.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GLApi.h"

namespace engine {

std::array<std::uint8_t, 4> Screenshot::Image::Pixel(int x, int y) const {
    assert(x >= 0 && x < width && y >= 0 && y < height);
    // Four bytes a pixel, row by row: in an image 10 wide, pixel (3, 2) starts at byte 92.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

Screenshot::Image Screenshot::Capture() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (window == nullptr || SDL_GL_GetCurrentContext() == nullptr) {
        Log::Error("Screenshot: there is no GL context to read");
        return {};
    }
    GLApi& gl = GLApi::Get();
    if (!gl.IsLoaded() && !gl.Load()) return {};
    Image image;
    SDL_GL_GetDrawableSize(window, &image.width, &image.height);
    if (image.width <= 0 || image.height <= 0) {
        Log::Error("Screenshot: the window has no pixels");
        return {};
    }
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * image.height);
    // OpenGL keeps an error until it is asked for, so old ones are drained before the read is
    // checked.
    while (gl.GetError() != GL_NO_ERROR) {
        // Errors left by earlier calls are not the read's.
    }
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl.ReadBuffer(GL_BACK);
    // Rows must follow each other without padding, as the buffer size and the copy below assume.
    // At an alignment of 8, a row of 3 pixels would take 16 bytes instead of 12.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (const GLenum error = gl.GetError(); error != GL_NO_ERROR) {
        Log::Errorf("Screenshot: reading the picture failed with error 0x{:x}", error);
        return {};
    }
    image.rgba.resize(bottomUp.size());
    // With a height of 3, row 0 of the image comes from row 2 of the buffer.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.rgba.data() + row * y, bottomUp.data() + row * (image.height - 1 - y), row);
    }
    // The back buffer's alpha is whatever blending left there; a picture is opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool Screenshot::WritePng(const Image& image, const std::string& path) {
    if (image.IsEmpty()) return false;
    // The last argument is the length of a row in bytes, and a result of 0 means failure.
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        Log::Errorf("Screenshot: '{}' could not be written", path);
        return false;
    }
    return true;
}

bool Screenshot::Save(const std::string& path) {
    const Image image = Capture();
    if (image.IsEmpty()) return false;
    if (!WritePng(image, path)) return false;
    Log::Infof("Screenshot: {} x {} written to '{}'", image.width, image.height, path);
    return true;
}

}  // namespace engine
