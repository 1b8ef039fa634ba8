/*
 * Keeps one single-channel texture per atlas page in step with the atlas. Update first blanks the
 * old pages if the atlas is not as this object last left it, then adds missing pages, then copies
 * in the newly rasterised glyphs.
 */
#include "engine/render/GLGlyphTextures.h"

#include <cstdint>
#include <vector>

#include "engine/render/GLApi.h"
#include "engine/render/GLClampedTexture.h"
#include "engine/render/text/GlyphAtlas.h"

namespace engine {

GLGlyphTextures::~GLGlyphTextures() {
    const GLApi& gl = GLApi::Get();
    // Without loaded entry points there is no delete function to call.
    if (!gl.IsLoaded()) return;
    for (unsigned& page : _pages) {
        if (page != 0) gl.DeleteTextures(1, &page);
    }
}

void GLGlyphTextures::Blank(unsigned texture, int size) const {
    const GLApi& gl = GLApi::Get();
    // Only while it is uploaded: the page's only lasting copy is the texture.
    const std::vector<std::uint8_t> blank(static_cast<std::size_t>(size) * size, 0);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, blank.data());
}

void GLGlyphTextures::Update(GlyphAtlas& atlas) {
    const GLApi& gl = GLApi::Get();
    gl.ActiveTexture(GL_TEXTURE0);
    // Rows of one-byte texels are packed tightly; at the default alignment of 4, a 13-texel row
    // would be read as 16 bytes and skew the glyph.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int size = atlas.PageSize();
    if (_atlas != &atlas || _generation != atlas.Generation() || _serial != atlas.Serial()) {
        _atlas = &atlas;
        _generation = atlas.Generation();
        for (const unsigned page : _pages) Blank(page, size);
        atlas.RedrawAll();
    }
    while (_pages.size() < atlas.PageCount()) {
        const unsigned created = _pages.emplace_back(MakeClampedTexture(GL_LINEAR));
        Blank(created, size);
    }
    atlas.Rasterise([&](const GlyphAtlas::Field& field) {
        gl.BindTexture(GL_TEXTURE_2D, _pages[field.page]);
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, field.x, field.y, field.width, field.height, GL_RED, GL_UNSIGNED_BYTE,
                         field.pixels);
    });
    // Read after Rasterise, so the next Update compares against the atlas as this one left it.
    _serial = atlas.Serial();
}

}  // namespace engine
