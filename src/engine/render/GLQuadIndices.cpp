/*
 * Keeps one index buffer that any number of quads can share, since the pattern depends only on a
 * quad's position in the order.
 */
#include "engine/render/GLQuadIndices.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/GLApi.h"

namespace engine {

GLQuadIndices::~GLQuadIndices() {
    if (_buffer != 0 && GLApi::Get().IsLoaded()) GLApi::Get().DeleteBuffers(1, &_buffer);
}

void GLQuadIndices::Bind(std::size_t quads) {
    const GLApi& gl = GLApi::Get();
    if (_buffer == 0) gl.GenBuffers(1, &_buffer);
    // Bound even when no growth is needed, because the binding belongs to whichever vertex array
    // is bound now.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffer);
    if (quads <= _quads) return;
    // Room to grow, so that a few more quads do not mean a new buffer every frame.
    const std::size_t count = std::max<std::size_t>(quads + quads / 2, 256);
    std::vector<std::uint32_t> indices;
    indices.reserve(count * 6);
    for (std::uint32_t q = 0; q < count; ++q) {
        const std::uint32_t v = q * 4;
        // Quad 1 starts at vertex 4 and gives 4, 5, 6 and 6, 5, 7.
        indices.insert(indices.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
    }
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                  indices.data(), GL_STATIC_DRAW);
    _quads = count;
}

}  // namespace engine
