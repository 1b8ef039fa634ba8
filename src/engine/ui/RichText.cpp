/*
 * Turns colour and link markup into styled runs of plain text and finds the link under a click.
 * SetText parses the markup once into runs and joins their text, and later lookups work on these.
 * A click goes from a canvas point to a character index, by an installed locator or by an
 * estimated layout, then through the runs to a link. That index counts code points of the plain
 * text, newlines included, and both steps must agree on it. The locator is shared by all labels.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// While this is empty, LinkAt falls back on the estimate.
RichText::CharacterLocator& Locator() {
    static RichText::CharacterLocator locator;
    return locator;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseHexColor(std::string_view value) {
    if (value.empty() || value[0] != '#') return std::nullopt;
    value.remove_prefix(1);
    const std::size_t n = value.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    // Alpha stays 1 when the value has only three channels.
    float channels[4] = {1, 1, 1, 1};
    const std::size_t count = shortForm ? n : n / 2;
    for (std::size_t i = 0; i < count; ++i) {
        int v;
        if (shortForm) {
            const int d = HexDigit(value[i]);
            if (d < 0) return std::nullopt;
            // Repeats the digit, as 16 * d + d: "#f80" gives 255, 136 and 0.
            v = d * 17;
        } else {
            const int hi = HexDigit(value[2 * i]);
            const int lo = HexDigit(value[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            v = hi * 16 + lo;
        }
        channels[i] = static_cast<float>(v) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string_view Unquote(std::string_view value) {
    // Only a matching pair is removed, and the size test keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so the prefix must be given in lower case. The cast matters
        // because tolower is undefined for most negative values, which UTF-8 bytes can be as plain
        // char.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool EqualsNoCase(std::string_view text, std::string_view other) {
    return text.size() == other.size() && StartsWithNoCase(text, other);
}

class Parser {
public:
    std::vector<RichText::Run> Run(std::string_view markup) {
        std::size_t i = 0;
        // The next '>' at or after the position looked from; found once for every '<' before it,
        // so that a run of '<' without a '>' costs no more than its length.
        std::size_t close = 0;
        while (i < markup.size()) {
            if (markup[i] == '<') {
                // A rejected tag leaves close where it is, so a later '<' before the same '>' can
                // still start a tag of its own.
                if (close != std::string_view::npos && close <= i) close = markup.find('>', i + 1);
                if (close != std::string_view::npos && ApplyTag(markup.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            _pending += markup[i];
            ++i;
        }
        Flush();
        return std::move(_runs);
    }

private:
    // Applies a known tag; false leaves it to be shown as text.
    bool ApplyTag(std::string_view tag) {
        // A closing tag with nothing open is still taken out of the text and changes nothing.
        if (EqualsNoCase(tag, "/color")) return Change([&] {
            if (!_colors.empty()) _colors.pop_back();
        });
        if (EqualsNoCase(tag, "/link")) return Change([&] {
            if (!_links.empty()) _links.pop_back();
        });
        std::string_view colorValue;
        if (!tag.empty() && tag[0] == '#') {
            colorValue = tag;
        } else if (StartsWithNoCase(tag, "color=")) {
            colorValue = Unquote(tag.substr(6));
        } else if (StartsWithNoCase(tag, "link=")) {
            const std::string address(Unquote(tag.substr(5)));
            return Change([&] { _links.push_back(address); });
        } else {
            return false;
        }
        const std::optional<Color> color = ParseHexColor(colorValue);
        // A malformed colour leaves the whole tag visible as text.
        if (!color) return false;
        return Change([&] { _colors.push_back(*color); });
    }

    template <class F>
    bool Change(F&& change) {
        // Text gathered so far belongs to the style before the change, so it is flushed first.
        Flush();
        change();
        return true;
    }

    // Turns the pending text into a run styled by the innermost open colour and link. A preceding
    // run of the same style is extended instead, so a colour opened and closed around nothing
    // doesn't split the text.
    void Flush() {
        if (_pending.empty()) return;
        RichText::Run run{std::move(_pending), std::nullopt, _links.empty() ? std::string() : _links.back()};
        if (!_colors.empty()) run.color = _colors.back();
        _pending.clear();
        if (!_runs.empty() && _runs.back().color == run.color && _runs.back().link == run.link) {
            _runs.back().text += run.text;
        } else {
            _runs.push_back(std::move(run));
        }
    }

    std::vector<RichText::Run> _runs;
    std::vector<Color> _colors;
    std::vector<std::string> _links;
    std::string _pending;
};

// Code points given the wide advance: 0x4E2D falls in the second range and is wide, 'A' (0x41) is
// in none and is narrow.
bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || cp >= 0x20000;
}

// Average advances of the estimate, in font sizes.
constexpr float NARROW_ADVANCE = 0.55f;
constexpr float WIDE_ADVANCE = 1.0f;
constexpr float LINE_HEIGHT = 1.2f;

}  // namespace

void RichText::SetText(const std::string& text) {
    Text::SetText(text);
    // The base class receives the markup as given; the runs come from a sanitized copy.
    _runs = Parse(Utf8::Sanitize(text));
    _plainText.clear();
    for (const Run& run : _runs) _plainText += run.text;
}

bool RichText::HasLinks() const {
    return std::any_of(_runs.begin(), _runs.end(), [](const Run& run) { return !run.link.empty(); });
}

std::string RichText::LinkAtCharacter(std::size_t index) const {
    for (const Run& run : _runs) {
        const std::size_t length = Utf8::Length(run.text);
        if (index < length) return run.link;
        // Makes the index relative to the next run: with runs of 5 and 4 characters, index 6
        // becomes 1 in the second.
        index -= length;
    }
    return {};
}

std::string RichText::LinkAt(const glm::vec2& canvasPoint) const {
    const int index = Locator() ? Locator()(*this, canvasPoint) : EstimateCharacterAt(*this, canvasPoint);
    return index < 0 ? std::string() : LinkAtCharacter(static_cast<std::size_t>(index));
}

std::vector<RichText::Run> RichText::Parse(std::string_view markup) { return Parser().Run(markup); }

void RichText::SetCharacterLocator(CharacterLocator locator) { Locator() = std::move(locator); }

int RichText::EstimateCharacterAt(const RichText& label, const glm::vec2& canvasPoint) {
    const RectTransform* rect = label.Rect();
    if (rect == nullptr) return -1;
    const RectTransform::Placement placement = rect->ComputePlacement();
    const UIRect area = rect->RectAt(placement);
    const float scaleX = std::abs(placement.scale.x);
    const float lineHeight = label.fontSize * LINE_HEIGHT * std::abs(placement.scale.y);
    // A zero scale or font size leaves nothing to hit, and the line height is a divisor below.
    if (lineHeight <= 0 || scaleX <= 0) return -1;

    struct Glyph {
        char32_t codePoint;
        float advance;
    };
    std::vector<Glyph> glyphs;
    const std::string& text = label.PlainText();
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp;
        if (!Utf8::Decode(text, pos, cp)) {
            ++pos;
            continue;
        }
        // Scaled to canvas units to compare with the scaled rect: at size 20 and scale 1, 11 for a
        // narrow glyph and 20 for a wide one.
        glyphs.push_back({cp, label.fontSize * scaleX * (IsWide(cp) ? WIDE_ADVANCE : NARROW_ADVANCE)});
    }

    // Lines as [begin, end) ranges of glyphs; a wrapped line breaks after its last space.
    struct Line {
        std::size_t begin, end;
    };
    std::vector<Line> lines;
    const float maxWidth = area.Size().x;
    std::size_t lineBegin = 0;
    std::size_t lastSpace = std::string::npos;
    float width = 0;
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        // A newline has a glyph, so indexes keep matching the plain text, but it lies in no line's
        // range.
        if (glyphs[g].codePoint == '\n') {
            lines.push_back({lineBegin, g});
            lineBegin = g + 1;
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        // Requiring a glyph on the line already keeps a rect narrower than one glyph from
        // producing empty lines.
        if (label.wrap && g > lineBegin && width + glyphs[g].advance > maxWidth) {
            const bool atSpace = lastSpace != std::string::npos;
            // For "ab cd" with advances of 11 and a width of 40, the c would reach 44, so the line
            // ends as [0, 2) and the next begins at 3. The space belongs to neither. With no space
            // on the line, the break falls before this glyph.
            const std::size_t next = atSpace ? lastSpace + 1 : g;
            lines.push_back({lineBegin, atSpace ? lastSpace : g});
            lineBegin = next;
            width = 0;
            // Glyphs after the space move down with the break, so their width is counted again.
            for (std::size_t k = next; k < g; ++k) width += glyphs[k].advance;
            lastSpace = std::string::npos;
        }
        if (glyphs[g].codePoint == ' ') lastSpace = g;
        width += glyphs[g].advance;
    }
    // Added even for an empty text, so there is at least one line.
    lines.push_back({lineBegin, glyphs.size()});

    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = area.max.y;
    if (label.verticalAlignment == TextVerticalAlignment::Middle) top = area.Center().y + blockHeight / 2;
    if (label.verticalAlignment == TextVerticalAlignment::Bottom) top = area.min.y + blockHeight;
    // y points up, so rows count down from the top: 30 units below it with 24-unit lines is row 1.
    // floor makes a point just above the block negative, where a plain cast would give row 0.
    const float row = std::floor((top - canvasPoint.y) / lineHeight);
    if (row < 0 || row >= static_cast<float>(lines.size())) return -1;
    const Line& line = lines[static_cast<std::size_t>(row)];

    float lineWidth = 0;
    for (std::size_t g = line.begin; g < line.end; ++g) lineWidth += glyphs[g].advance;
    float x = area.min.x;
    if (label.alignment == TextAlignment::Center) x = area.Center().x - lineWidth / 2;
    if (label.alignment == TextAlignment::Right) x = area.max.x - lineWidth;
    for (std::size_t g = line.begin; g < line.end; ++g) {
        // The half-open range gives an edge shared by two glyphs to the right-hand one alone.
        if (canvasPoint.x >= x && canvasPoint.x < x + glyphs[g].advance) return static_cast<int>(g);
        x += glyphs[g].advance;
    }
    return -1;
}

void RichText::OnPointerClick(const PointerEventData& data) {
    const std::string link = LinkAt(data.canvasPosition);
    if (!link.empty()) onLinkClick.Invoke(link);
}

}  // namespace engine
