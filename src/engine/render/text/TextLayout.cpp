/*
 * Lays coloured text runs out as lines, cells and glyph quads. Build decodes the runs into one
 * flat list of characters with glyphs and advances in ems, BreakLines divides that list into
 * ranges, and Ellipsize shortens the copied lines that are too wide; only then are ems multiplied
 * by the font size and the pen moved along each line. Each placed character leaves a cell, and an
 * inked glyph leaves a quad too when an atlas is given. CharacterAt, CaretAt and SpansOf read just
 * the lines and cells, so they work on layouts built without an atlas.
 */
#include "engine/render/text/TextLayout.h"

#include <algorithm>

#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr float TAB_SPACES = 4.0f;

// One decoded code point with its glyph. `character` counts over all runs, line feeds included,
// and stays with the code point through wrapping, so cells and quads can be traced back to the
// text.
struct Char {
    char32_t codePoint = 0;
    std::size_t character = 0;
    std::uint32_t run = 0;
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

// The no-break space (0xA0) is left out, so it offers no break between two Latin words.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

Char MakeChar(char32_t codePoint, const TextLayout::Settings& settings, FontLibrary& fonts) {
    Char c;
    c.codePoint = codePoint;
    // Control characters other than the tab keep an empty choice and no advance, but still become
    // a Char, so the numbering stays in step with the text.
    const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
    if (codePoint == '\t') {
        c.choice = fonts.Find(' ', settings.face, settings.bold);
        if (c.choice.face != nullptr) c.advance = TAB_SPACES * c.choice.face->Advance(c.choice.glyph);
    } else if (!control) {
        c.choice = fonts.Find(codePoint, settings.face, settings.bold);
        if (c.choice.face != nullptr) c.advance = c.choice.face->Advance(c.choice.glyph);
    }
    return c;
}

std::vector<Char> Decode(const std::vector<TextLayout::Run>& runs, const TextLayout::Settings& settings,
                         FontLibrary& fonts) {
    std::vector<Char> chars;
    std::size_t character = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TextLayout::Run& run = runs[r];
        for (std::size_t pos = 0; pos < run.text.size();) {
            char32_t codePoint;
            if (!Utf8::Decode(run.text, pos, codePoint)) {
                ++pos;
                continue;
            }
            Char c = MakeChar(codePoint, settings, fonts);
            c.character = character++;
            c.run = static_cast<std::uint32_t>(r);
            c.color = run.color;
            // Glyph indices mean something only within their face, so a pair from two faces gets
            // no kerning. A pair across two runs does, and a line feed, having no face, ends the
            // pairing.
            if (!chars.empty() && c.choice.face != nullptr && chars.back().choice.face == c.choice.face) {
                c.kerning = c.choice.face->Kerning(chars.back().choice.glyph, c.choice.glyph);
            }
            chars.push_back(c);
        }
    }
    return chars;
}

// Half-open range of the decoded characters. A line feed belongs to no range.
struct LineRange {
    std::size_t begin, end;
};

// Greedy breaking: a line takes characters until the next would overflow, then breaks at the
// last opportunity on it (after a space, around ideographs), or before that character when the
// line has none.
// Lines of at most `maxWidth` ems (0: no limit); `wordCut` tells whether a word had no room on
// a line of its own and was cut.
std::vector<LineRange> BreakLines(const std::vector<Char>& chars, float maxWidth, bool& wordCut) {
    std::vector<LineRange> lines;
    wordCut = false;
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
        // A mark that may not start a line leaves the earlier opportunity standing, so when it
        // overflows, the ideograph before it can move down with it.
        if (i > begin && !NeverStartsLine(c)) {
            const char32_t before = chars[i - 1].codePoint;
            if ((IsSpace(before) && !IsSpace(c)) || IsIdeographic(c) || IsIdeographic(before)) lastBreak = i;
        }
        const float step = chars[i].advance + (i > begin ? chars[i].kerning : 0.0f);
        // Spaces may run past the edge, as LineWidth leaves them out at a line's end. A line's
        // first character is taken whatever its width, so each line makes progress.
        if (maxWidth > 0 && i > begin && !IsSpace(c) && width + step > maxWidth) {
            const std::size_t next = lastBreak > begin ? lastBreak : i;
            if (lastBreak <= begin) wordCut = true;
            lines.push_back({begin, next});
            begin = next;
            lastBreak = 0;
            width = 0;
            // Characters from the break up to this one are already read, so their width is carried
            // over. With advances of 0.5, no kerning and a limit of 2, "ab cd" overflows at d: the
            // first line is "ab ", and the new one holds c and d with 0.5 + 0.5 = 1.
            for (std::size_t k = begin; k < i; ++k) width += chars[k].advance + (k > begin ? chars[k].kerning : 0.0f);
            width += chars[i].advance + (i > begin ? chars[i].kerning : 0.0f);
            continue;
        }
        width += step;
    }
    // The rest is a line even when empty: an empty text has one line, and a text ending in a line
    // feed has an empty last one.
    lines.push_back({begin, chars.size()});
    return lines;
}

// The width in ems of a line's first `count` characters without the spaces they end with.
float LineWidth(const std::vector<Char>& line, std::size_t count) {
    while (count > 0 && IsSpace(line[count - 1].codePoint)) --count;
    float width = 0;
    for (std::size_t i = 0; i < count; ++i) width += line[i].advance + (i > 0 ? line[i].kerning : 0.0f);
    return width;
}

// Cuts a line to `maxWidth` ems, the last kept characters followed by an ellipsis ("…", or
// three full stops where the face has none). The ellipsis stands for the first character cut.
void Ellipsize(std::vector<Char>& line, float maxWidth, const TextLayout::Settings& settings, FontLibrary& fonts) {
    std::vector<Char> mark{MakeChar(U'\u2026', settings, fonts)};
    // Glyph 0 is the font's picture for a missing character.
    if (mark.front().choice.glyph == 0) mark.assign(3, MakeChar('.', settings, fonts));
    float markWidth = 0;
    for (const Char& c : mark) markWidth += c.advance;

    // Six characters of 0.5 with a mark of 1 in a width of 2: keep falls from 6 to 2, where 1 + 1
    // fits. If no character fits beside it, the mark stands alone, even when wider than the box.
    std::size_t keep = line.size();
    while (keep > 0 && LineWidth(line, keep) + markWidth > maxWidth) --keep;
    while (keep > 0 && IsSpace(line[keep - 1].codePoint)) --keep;
    const Char& cut = line[std::min(keep, line.size() - 1)];
    const Char& style = line[keep > 0 ? keep - 1 : 0];
    // `cut` and `style` refer into the line, so they must be read before it is resized.
    for (Char& c : mark) {
        c.character = cut.character;
        c.run = style.run;
        c.color = style.color;
    }
    line.resize(keep);
    line.insert(line.end(), mark.begin(), mark.end());
}

}  // namespace

TextLayout TextLayout::Build(const std::vector<Run>& runs, const Settings& settings, FontLibrary& fonts,
                             GlyphAtlas* atlas) {
    TextLayout layout;
    const FontFace* primary = fonts.Primary(settings.face, settings.bold);
    // The empty layout has zero size, so LabelLayout::Fits takes it as fitting any box of zero
    // size or more.
    if (primary == nullptr || settings.fontSize <= 0) return layout;
    const float size = settings.fontSize;

    const std::vector<Char> chars = Decode(runs, settings, fonts);
    // In ems, like the advances: a box 320 wide at size 32 is 10 ems.
    const float boxWidth = (settings.boxMax.x - settings.boxMin.x) / size;
    const std::vector<LineRange> ranges = BreakLines(chars, settings.wrap && boxWidth > 0 ? boxWidth : 0.0f, layout._wordCut);
    std::vector<std::vector<Char>> lines;
    lines.reserve(ranges.size());
    for (const LineRange& range : ranges) {
        std::vector<Char>& line = lines.emplace_back(chars.begin() + static_cast<std::ptrdiff_t>(range.begin),
                                                     chars.begin() + static_cast<std::ptrdiff_t>(range.end));
        if (!line.empty()) line.front().kerning = 0.0f;
        // A small tolerance: a text measured to fit exactly must not be cut by rounding.
        if (settings.ellipsis && boxWidth > 0 && LineWidth(line, line.size()) > boxWidth * 1.0001f) {
            Ellipsize(line, boxWidth, settings, fonts);
            layout._cut = true;
        }
    }

    // Taken from the primary face alone, so a glyph from another face does not change the line
    // distance.
    const float lineHeight = primary->LineHeight() * settings.lineSpacing * size;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = settings.boxMax.y;
    if (settings.verticalAlignment == TextVerticalAlignment::Middle) {
        // A block 40 high in a box from 0 to 100 gets its top at 70 and its bottom at 30; in an
        // empty box it is centred on the point.
        top = (settings.boxMin.y + settings.boxMax.y + blockHeight) / 2;
    } else if (settings.verticalAlignment == TextVerticalAlignment::Bottom) {
        top = settings.boxMin.y + blockHeight;
    }

    layout._min = {settings.boxMin.x, top - blockHeight};
    layout._max = {settings.boxMin.x, top};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::vector<Char>& chars = lines[k];
        Line line;
        line.top = top - lineHeight * static_cast<float>(k);
        line.bottom = line.top - lineHeight;
        line.firstCell = layout._cells.size();
        // The line's glyphs sit in the middle of its height, whatever the spacing.
        const float baseline = line.top - (lineHeight - primary->LineHeight() * size) * 0.5f - primary->Ascent() * size;
        // Without trailing spaces, so a wrapped line aligns by its visible end. The cells of those
        // spaces may therefore lie beyond _max.
        const float width = LineWidth(chars, chars.size()) * size;
        float pen = settings.boxMin.x;
        if (settings.alignment == TextAlignment::Center) pen = (settings.boxMin.x + settings.boxMax.x - width) / 2;
        if (settings.alignment == TextAlignment::Right) pen = settings.boxMax.x - width;
        line.left = pen;
        layout._min.x = k == 0 ? pen : std::min(layout._min.x, pen);
        layout._max.x = k == 0 ? pen + width : std::max(layout._max.x, pen + width);

        for (std::size_t i = 0; i < chars.size(); ++i) {
            const Char& c = chars[i];
            if (i > 0) pen += c.kerning * size;
            // Spaces and control characters get a cell too, as carets and spans need a place for
            // them; only their quads are left out.
            layout._cells.push_back({pen, pen + c.advance * size, c.character});
            if (atlas != nullptr && c.choice.face != nullptr && !IsSpace(c.codePoint)) {
                const GlyphAtlas::Glyph* glyph = atlas->Find(*c.choice.face, c.choice.glyph);
                if (glyph != nullptr && glyph->inked) {
                    Quad quad;
                    quad.min = {pen + glyph->boxMin.x * size, baseline + glyph->boxMin.y * size};
                    quad.max = {pen + glyph->boxMax.x * size, baseline + glyph->boxMax.y * size};
                    quad.uvMin = glyph->uvMin;
                    quad.uvMax = glyph->uvMax;
                    quad.page = glyph->page;
                    quad.color = c.color;
                    quad.run = c.run;
                    quad.character = c.character;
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
        // A point on the edge two lines share belongs to the upper one.
        if (point.y >= line.top || point.y < line.bottom) continue;
        for (std::size_t i = line.firstCell; i < line.endCell; ++i) {
            if (point.x >= _cells[i].left && point.x < _cells[i].right) return static_cast<int>(_cells[i].character);
        }
        return -1;
    }
    return -1;
}

TextLayout::Caret TextLayout::CaretAt(std::size_t character) const {
    if (_lines.empty()) return {_min.x, _max.y, _min.y};
    for (const Line& line : _lines) {
        for (std::size_t i = line.firstCell; i < line.endCell; ++i) {
            // Characters cut off behind an ellipsis have no cell, so an exact match may not exist;
            // the caret then goes to the next cell there is.
            if (_cells[i].character >= character) return {_cells[i].left, line.top, line.bottom};
        }
    }
    const Line& last = _lines.back();
    // An empty last line has no cell to stand after, so its aligned start is used.
    return {last.endCell > last.firstCell ? _cells[last.endCell - 1].right : last.left, last.top, last.bottom};
}

std::vector<TextLayout::Span> TextLayout::SpansOf(std::size_t first, std::size_t end) const {
    std::vector<Span> spans;
    for (const Line& line : _lines) {
        bool any = false;
        Span span{0, 0, line.top, line.bottom};
        for (std::size_t i = line.firstCell; i < line.endCell; ++i) {
            const Cell& cell = _cells[i];
            // Line feeds have no cell, so a range that holds nothing else gives no spans.
            if (cell.character < first || cell.character >= end) continue;
            span.left = any ? std::min(span.left, cell.left) : cell.left;
            span.right = any ? std::max(span.right, cell.right) : cell.right;
            any = true;
        }
        if (any) spans.push_back(span);
    }
    return spans;
}

}  // namespace engine
