#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

class MappedFile;

// One TrueType or OpenType face read from a file. Metrics are in ems (font size 1), y up from
// the baseline; glyph 0 is the face's "missing glyph".
class FontFace {
public:
    // A glyph's signed distance field: 255 deep inside, `ON_EDGE` on the outline, falling by
    // `ON_EDGE / padding` per pixel outside; rows from the top.
    struct DistanceField {
        int width = 0;
        int height = 0;
        // Pixels from the pen position on the baseline to the top-left pixel, y down.
        int left = 0;
        int top = 0;
        std::vector<std::uint8_t> pixels;
    };
    static constexpr std::uint8_t ON_EDGE = 128;

    // Null, with the reason logged, when the file cannot be read or holds no face `index`.
    static std::unique_ptr<FontFace> Load(const std::string& path, int index = 0);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Unique per face loaded in this run.
    std::uint32_t Id() const { return _id; }
    const std::string& Path() const { return _path; }

    // 0 when the face has no glyph for the code point.
    int GlyphIndex(char32_t codePoint) const;
    bool HasGlyph(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }

    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }  // negative: below the baseline
    float LineHeight() const { return _ascent - _descent + _lineGap; }
    float Advance(int glyph) const;
    float Kerning(int left, int right) const;

    // The place a glyph's distance field at `pixelsPerEm` will take, padding included, without
    // drawing it; zero-sized for glyphs that draw nothing (spaces).
    struct FieldBox {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
    };
    FieldBox MeasureDistanceField(int glyph, float pixelsPerEm, int padding) const;
    // `padding` (> 0) pixels of field around the outline.
    DistanceField RenderDistanceField(int glyph, float pixelsPerEm, int padding) const;

private:
    FontFace() = default;

    std::uint32_t _id = 0;
    std::string _path;
    std::unique_ptr<MappedFile> _file;
    std::unique_ptr<stbtt_fontinfo> _info;
    float _unitsToEm = 0.0f;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
};

}  // namespace engine
