#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/RenderStats.h"

namespace engine {

class GLGlyphTextures;
class GLProgram;
class GLQuadIndices;
class UiAtlas;
struct UiFrame;

// Private to the GL backend: draws the UI's quad stream over the whole window, one call per
// batch, with the UI atlas and the batch's glyph page bound side by side. No depth, blended with
// premultiplied alpha. A batch that shows a camera slot is drawn from the slot's picture instead
// of the atlas, once `drawCamera` has made it.
class GLUiPass {
public:
    // Draws the picture of camera slot i, with any GL state it likes, and returns the texture
    // holding it (premultiplied); 0 leaves the slot out.
    using DrawCamera = std::function<unsigned(std::size_t slot)>;

    explicit GLUiPass(GLGlyphTextures& glyphs);
    ~GLUiPass();
    GLUiPass(const GLUiPass&) = delete;
    GLUiPass& operator=(const GLUiPass&) = delete;

    // False, logged, when the program does not build.
    bool Initialise(bool gles);
    void Draw(const UiFrame& ui, glm::ivec2 drawableSize, RenderStats& stats, const DrawCamera& drawCamera = {});

private:
    void UploadPictures(UiAtlas& atlas);
    // The pass's GL state: window, blending, program, vertex array, the atlas on unit 0.
    void BindState(const UiFrame& ui, glm::ivec2 drawableSize);

    GLGlyphTextures& _glyphs;
    std::unique_ptr<GLProgram> _program;
    std::unique_ptr<GLQuadIndices> _indices;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _pictures = 0;
    const UiAtlas* _picturesAtlas = nullptr;
    std::uint64_t _picturesRevision = 0;
};

}  // namespace engine
