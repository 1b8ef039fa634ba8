#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class GlyphAtlas;

// Private to the GL backend: a texture per page of the glyph atlas, shared by the passes that
// draw text. Update rasterises what is pending on the atlas and uploads the pages that changed.
class GLGlyphTextures {
public:
    GLGlyphTextures() = default;
    ~GLGlyphTextures();
    GLGlyphTextures(const GLGlyphTextures&) = delete;
    GLGlyphTextures& operator=(const GLGlyphTextures&) = delete;

    void Update(GlyphAtlas& atlas);
    // 0 for a page that has no texture yet.
    unsigned Texture(std::uint32_t page) const { return page < _pages.size() ? _pages[page].id : 0; }

private:
    struct Page {
        unsigned id = 0;
        std::uint64_t revision = 0;
    };

    const GlyphAtlas* _atlas = nullptr;
    std::vector<Page> _pages;
};

}  // namespace engine
