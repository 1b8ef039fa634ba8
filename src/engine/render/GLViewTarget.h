#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Private to the GL backend: a picture drawn apart and shown later as a texture (the world drawn
// smaller than the window, a camera's view inside the UI): an RGBA texture, filtered linearly,
// with a depth buffer. Cleared to nothing and drawn over with the backend's blending, it holds
// premultiplied colour, as the UI atlas does.
class GLViewTarget {
public:
    GLViewTarget() = default;
    ~GLViewTarget();
    GLViewTarget(const GLViewTarget&) = delete;
    GLViewTarget& operator=(const GLViewTarget&) = delete;

    // Made or remade at `size`; false, logged once, when the driver refuses it.
    bool Ensure(glm::ivec2 size);
    unsigned Framebuffer() const { return _framebuffer; }
    unsigned Texture() const { return _texture; }
    glm::ivec2 Size() const { return _size; }

    // Binds the window's own framebuffer for a flat pass over the whole of it: no scissor, no
    // depth test or writes, no face culling. Blending is left to the caller.
    static void BindWindowFlat(glm::ivec2 size);

private:
    void Delete();

    unsigned _framebuffer = 0;
    unsigned _texture = 0;
    unsigned _depth = 0;
    glm::ivec2 _size{0, 0};
    bool _refusedLogged = false;
};

}  // namespace engine
