/*
 * Opens one face of a font file and answers metric and distance-field requests through
 * stb_truetype. Load maps the file, finds the face's offset in it, sets up the stbtt_fontinfo and
 * derives the em scale that later measurements are multiplied by. The font info points into the
 * mapped bytes instead of copying them, so the face keeps the mapping for as long as it lives.
 */
#include "engine/render/text/FontFace.h"

#include <stb_truetype.h>

#include <atomic>
#include <cassert>
#include "engine/core/Log.h"
#include "engine/core/MappedFile.h"

namespace engine {
namespace {

// The counter is atomic, so loads on different threads get different ids. GlyphAtlas puts the id
// in the upper half of its glyph keys.
std::uint32_t NextId() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Load(const std::string& path, int index) {
    std::unique_ptr<MappedFile> file = MappedFile::Open(path);
    if (!file) {
        Log::Errorf("Fonts: '{}' cannot be read", path);
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    face->_file = std::move(file);
    face->_path = path;
    // stb_truetype trusts the tables it is given; a file too short for a header is refused first.
    const unsigned char* data = face->_file->Data();
    // The offset is -1 for a short file and also for an index the file does not have, so one check
    // below covers both.
    const int offset = face->_file->Size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(data, index);
    face->_info = std::make_unique<stbtt_fontinfo>();
    if (offset < 0 || stbtt_InitFont(face->_info.get(), data, offset) == 0) {
        Log::Errorf("Fonts: '{}' holds no usable face {}", path, index);
        return nullptr;
    }
    face->_id = NextId();
    // With 2048 font units to the em the scale is 1/2048, and an advance of 1024 units becomes 0.5
    // em.
    face->_unitsToEm = stbtt_ScaleForMappingEmToPixels(face->_info.get(), 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(face->_info.get(), &ascent, &descent, &lineGap);
    face->_ascent = static_cast<float>(ascent) * face->_unitsToEm;
    face->_descent = static_cast<float>(descent) * face->_unitsToEm;
    face->_lineGap = static_cast<float>(lineGap) * face->_unitsToEm;
    return face;
}

// Defined here because the header only forward-declares MappedFile and stbtt_fontinfo, and
// unique_ptr needs complete types to delete them.
FontFace::~FontFace() = default;

int FontFace::GlyphIndex(char32_t codePoint) const {
    return stbtt_FindGlyphIndex(_info.get(), static_cast<int>(codePoint));
}

float FontFace::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(_info.get(), glyph, &advance, &bearing);
    return static_cast<float>(advance) * _unitsToEm;
}

float FontFace::Kerning(int left, int right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(_info.get(), left, right)) * _unitsToEm;
}

FontFace::FieldBox FontFace::MeasureDistanceField(int glyph, float pixelsPerEm, int padding) const {
    // The same box stbtt_GetGlyphSDF fills, so that room can be set aside before drawing.
    const float scale = _unitsToEm * pixelsPerEm;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(_info.get(), glyph, scale, scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    if (x0 == x1 || y0 == y1) return {};
    // Padding is added on both sides: x0 = 2, x1 = 30 and padding 8 give a width of 28 + 16 = 44
    // starting at -6.
    return {x1 - x0 + 2 * padding, y1 - y0 + 2 * padding, x0 - padding, y0 - padding};
}

FontFace::DistanceField FontFace::RenderDistanceField(int glyph, float pixelsPerEm, int padding) const {
    assert(padding > 0);
    DistanceField field;
    const float scale = _unitsToEm * pixelsPerEm;
    // With padding 8 the value falls by 128 / 8 = 16 per pixel, reaching 0 eight pixels outside
    // the outline.
    unsigned char* pixels =
        stbtt_GetGlyphSDF(_info.get(), scale, glyph, padding, ON_EDGE, static_cast<float>(ON_EDGE) / padding,
                          &field.width, &field.height, &field.left, &field.top);
    if (pixels == nullptr) return {};
    field.pixels.assign(pixels, pixels + static_cast<std::size_t>(field.width) * field.height);
    stbtt_FreeSDF(pixels, nullptr);
    return field;
}

}  // namespace engine
