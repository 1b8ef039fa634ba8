#pragma once

#include <cstddef>

namespace engine {

// Private to the GL backend: an element buffer of quads (two triangles over each four
// vertices: top left, top right, bottom left, bottom right), grown as more quads are drawn.
class GLQuadIndices {
public:
    GLQuadIndices() = default;
    ~GLQuadIndices();
    GLQuadIndices(const GLQuadIndices&) = delete;
    GLQuadIndices& operator=(const GLQuadIndices&) = delete;

    // Binds the buffer as the element buffer of the bound vertex array, with room for `quads`.
    void Bind(std::size_t quads);

private:
    unsigned _buffer = 0;
    std::size_t _quads = 0;
};

}  // namespace engine
