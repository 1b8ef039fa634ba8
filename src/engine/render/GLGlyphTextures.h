#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class GlyphAtlas;

// Private to the GL backend: a texture per page of the glyph atlas, shared by the passes that
// draw text, and the only copy of the page. Update rasterises what is pending on the atlas into
// them; pages of an atlas emptied, or drawn by another backend meanwhile, are blanked and every
// glyph drawn again.
class GLGlyphTextures {
public:
    GLGlyphTextures() = default;
    ~GLGlyphTextures();
    GLGlyphTextures(const GLGlyphTextures&) = delete;
    GLGlyphTextures& operator=(const GLGlyphTextures&) = delete;

    void Update(GlyphAtlas& atlas);
    // 0 for a page that has no texture yet.
    unsigned Texture(std::uint32_t page) const { return page < _pages.size() ? _pages[page] : 0; }

private:
    void Blank(unsigned texture, int size) const;

    const GlyphAtlas* _atlas = nullptr;
    std::uint64_t _generation = 0;
    std::uint64_t _serial = 0;
    std::vector<unsigned> _pages;
};

}  // namespace engine
