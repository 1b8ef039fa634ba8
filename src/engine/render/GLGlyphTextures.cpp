#include "engine/render/GLGlyphTextures.h"

#include "engine/render/GLApi.h"
#include "engine/render/text/GlyphAtlas.h"

namespace engine {

GLGlyphTextures::~GLGlyphTextures() {
    const GLApi& gl = GLApi::Get();
    if (!gl.IsLoaded()) return;
    for (Page& page : _pages) {
        if (page.id != 0) gl.DeleteTextures(1, &page.id);
    }
}

void GLGlyphTextures::Update(GlyphAtlas& atlas) {
    const GLApi& gl = GLApi::Get();
    if (_atlas != &atlas) {
        _atlas = &atlas;
        for (Page& page : _pages) page.revision = 0;
    }
    atlas.Rasterise();
    gl.ActiveTexture(GL_TEXTURE0);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t i = 0; i < atlas.PageCount(); ++i) {
        if (i == _pages.size()) {
            Page& created = _pages.emplace_back();
            gl.GenTextures(1, &created.id);
            gl.BindTexture(GL_TEXTURE_2D, created.id);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        const GlyphAtlas::Page& page = atlas.GetPage(i);
        Page& texture = _pages[i];
        if (texture.revision == page.revision) continue;
        gl.BindTexture(GL_TEXTURE_2D, texture.id);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.PageSize(), atlas.PageSize(), 0, GL_RED, GL_UNSIGNED_BYTE,
                      page.pixels.data());
        texture.revision = page.revision;
    }
}

}  // namespace engine
