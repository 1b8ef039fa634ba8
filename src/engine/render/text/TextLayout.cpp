#include "engine/render/text/TextLayout.h"

#include <algorithm>

#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr float TAB_SPACES = 4.0f;

struct Char {
    char32_t codePoint = 0;
    std::size_t character = 0;
    Color color;
    FontLibrary::GlyphChoice choice;
    float advance = 0;  // ems
    float kerning = 0;  // ems, against the character before it on its line
};

// Chinese and Japanese text has no spaces: a line may break on either side of these.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

// Closing marks and the prolonged sound mark never start a line.
bool NeverStartsLine(char32_t c) {
    switch (c) {
        case 0x3001: case 0x3002: case 0x300D: case 0x300F: case 0x30FC: case 0xFF01: case 0xFF09: case 0xFF0C:
        case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F: case '!': case '?': case ',': case '.': case ')':
            return true;
        default: return false;
    }
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

std::vector<Char> Decode(const std::vector<TextLayout::Run>& runs, bool bold, FontLibrary& fonts) {
    std::vector<Char> chars;
    std::size_t character = 0;
    for (const TextLayout::Run& run : runs) {
        for (std::size_t pos = 0; pos < run.text.size();) {
            Char c;
            if (!Utf8::Decode(run.text, pos, c.codePoint)) {
                ++pos;
                continue;
            }
            c.character = character++;
            c.color = run.color;
            const bool control = c.codePoint < 0x20 || (c.codePoint >= 0x7F && c.codePoint < 0xA0);
            if (c.codePoint == '\t') {
                c.choice = fonts.Find(' ', bold);
                if (c.choice.face != nullptr) c.advance = TAB_SPACES * c.choice.face->Advance(c.choice.glyph);
            } else if (!control) {
                c.choice = fonts.Find(c.codePoint, bold);
                if (c.choice.face != nullptr) c.advance = c.choice.face->Advance(c.choice.glyph);
            }
            if (!chars.empty() && c.choice.face != nullptr && chars.back().choice.face == c.choice.face) {
                c.kerning = c.choice.face->Kerning(chars.back().choice.glyph, c.choice.glyph);
            }
            chars.push_back(c);
        }
    }
    return chars;
}

struct LineRange {
    std::size_t begin, end;
};

// Greedy breaking: a line takes characters until the next would overflow, then breaks at the
// last opportunity on it (after a space, around ideographs), or before that character when the
// line has none.
std::vector<LineRange> BreakLines(const std::vector<Char>& chars, float maxWidth) {
    std::vector<LineRange> lines;
    std::size_t begin = 0;
    std::size_t lastBreak = 0;  // 0: none on this line (a line never breaks before its first)
    float width = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].codePoint;
        if (c == '\n') {
            lines.push_back({begin, i});
            begin = i + 1;
            lastBreak = 0;
            width = 0;
            continue;
        }
        if (i > begin && !NeverStartsLine(c)) {
            const char32_t before = chars[i - 1].codePoint;
            if ((IsSpace(before) && !IsSpace(c)) || IsIdeographic(c) || IsIdeographic(before)) lastBreak = i;
        }
        const float step = chars[i].advance + (i > begin ? chars[i].kerning : 0.0f);
        if (maxWidth > 0 && i > begin && !IsSpace(c) && width + step > maxWidth) {
            const std::size_t next = lastBreak > begin ? lastBreak : i;
            lines.push_back({begin, next});
            begin = next;
            lastBreak = 0;
            width = 0;
            for (std::size_t k = begin; k < i; ++k) width += chars[k].advance + (k > begin ? chars[k].kerning : 0.0f);
            width += chars[i].advance + (i > begin ? chars[i].kerning : 0.0f);
            continue;
        }
        width += step;
    }
    lines.push_back({begin, chars.size()});
    return lines;
}

// A line's width in ems without the spaces it ends with.
float LineWidth(const std::vector<Char>& chars, const LineRange& line) {
    std::size_t end = line.end;
    while (end > line.begin && IsSpace(chars[end - 1].codePoint)) --end;
    float width = 0;
    for (std::size_t i = line.begin; i < end; ++i) width += chars[i].advance + (i > line.begin ? chars[i].kerning : 0.0f);
    return width;
}

}  // namespace

TextLayout TextLayout::Build(const std::vector<Run>& runs, const Settings& settings, FontLibrary& fonts,
                             GlyphAtlas& atlas) {
    TextLayout layout;
    const FontFace* primary = fonts.Primary(settings.bold);
    if (primary == nullptr || settings.fontSize <= 0) return layout;
    const float size = settings.fontSize;

    const std::vector<Char> chars = Decode(runs, settings.bold, fonts);
    const float boxWidth = settings.boxMax.x - settings.boxMin.x;
    const std::vector<LineRange> ranges = BreakLines(chars, settings.wrap && boxWidth > 0 ? boxWidth / size : 0.0f);

    const float lineHeight = primary->LineHeight() * settings.lineSpacing * size;
    const float blockHeight = lineHeight * static_cast<float>(ranges.size());
    float top = settings.boxMax.y;
    if (settings.verticalAlignment == TextVerticalAlignment::Middle) {
        top = (settings.boxMin.y + settings.boxMax.y + blockHeight) / 2;
    } else if (settings.verticalAlignment == TextVerticalAlignment::Bottom) {
        top = settings.boxMin.y + blockHeight;
    }

    layout._min = {settings.boxMin.x, top - blockHeight};
    layout._max = {settings.boxMin.x, top};
    bool first = true;
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        const LineRange& range = ranges[k];
        Line line;
        line.top = top - lineHeight * static_cast<float>(k);
        line.bottom = line.top - lineHeight;
        line.firstCell = layout._cells.size();
        const float baseline = line.top - primary->Ascent() * size;
        const float width = LineWidth(chars, range) * size;
        float pen = settings.boxMin.x;
        if (settings.alignment == TextAlignment::Center) pen = (settings.boxMin.x + settings.boxMax.x - width) / 2;
        if (settings.alignment == TextAlignment::Right) pen = settings.boxMax.x - width;
        layout._min.x = first ? pen : std::min(layout._min.x, pen);
        layout._max.x = first ? pen + width : std::max(layout._max.x, pen + width);
        first = false;

        for (std::size_t i = range.begin; i < range.end; ++i) {
            const Char& c = chars[i];
            if (i > range.begin) pen += c.kerning * size;
            layout._cells.push_back({pen, pen + c.advance * size, c.character});
            if (c.choice.face != nullptr && !IsSpace(c.codePoint)) {
                const GlyphAtlas::Glyph* glyph = atlas.Find(*c.choice.face, c.choice.glyph);
                if (glyph != nullptr && glyph->inked) {
                    Quad quad;
                    quad.min = {pen + glyph->boxMin.x * size, baseline + glyph->boxMin.y * size};
                    quad.max = {pen + glyph->boxMax.x * size, baseline + glyph->boxMax.y * size};
                    quad.uvMin = glyph->uvMin;
                    quad.uvMax = glyph->uvMax;
                    quad.page = glyph->page;
                    quad.color = c.color;
                    layout._quads.push_back(quad);
                }
            }
            pen += c.advance * size;
        }
        line.endCell = layout._cells.size();
        layout._lines.push_back(line);
    }
    return layout;
}

int TextLayout::CharacterAt(const glm::vec2& point) const {
    for (const Line& line : _lines) {
        if (point.y >= line.top || point.y < line.bottom) continue;
        for (std::size_t i = line.firstCell; i < line.endCell; ++i) {
            if (point.x >= _cells[i].left && point.x < _cells[i].right) return static_cast<int>(_cells[i].character);
        }
        return -1;
    }
    return -1;
}

}  // namespace engine
