#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Text.h"

namespace engine {

class FontLibrary;
class GlyphAtlas;

// Text laid out as glyph quads: UTF-8 runs of colour, broken into lines at line feeds and,
// when wrapping, at spaces and between Chinese or Japanese characters (a word longer than the
// line is cut), each line aligned in a box. With ellipsis, a line wider than the box is cut and
// ends with "…". Units are the caller's: `fontSize` of them per em; x runs right and y up, lines
// go down from the top.
class TextLayout {
public:
    struct Run {
        std::string text;
        Color color = Color::White();
    };

    struct Settings {
        float fontSize = 32.0f;
        bool bold = false;
        TextFaceType face = TextFaceType::Regular;
        TextAlignment alignment = TextAlignment::Center;
        TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
        // The box the text is aligned in; an empty box aligns the text around its point.
        glm::vec2 boxMin{0.0f};
        glm::vec2 boxMax{0.0f};
        // Break lines that would overflow the box's width.
        bool wrap = false;
        // Line distance in multiples of the font's own.
        float lineSpacing = 1.0f;
        // Cut lines wider than the box, ending them with an ellipsis.
        bool ellipsis = false;
    };

    struct Quad {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        // Of the glyph atlas page: uvMin belongs to the corner (min.x, max.y).
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        std::uint32_t page = 0;
        Color color;
        // The run the glyph belongs to, and its code point, counted over all runs.
        std::uint32_t run = 0;
        std::size_t character = 0;
    };

    // Places every code point of the runs. Well-formed UTF-8 is expected (labels keep their text
    // sanitised); malformed bytes are skipped. Without an atlas only the lines and advances are
    // laid out (measuring): there are no quads.
    static TextLayout Build(const std::vector<Run>& runs, const Settings& settings, FontLibrary& fonts,
                            GlyphAtlas* atlas);
    static TextLayout Build(const std::vector<Run>& runs, const Settings& settings, FontLibrary& fonts,
                            GlyphAtlas& atlas) {
        return Build(runs, settings, fonts, &atlas);
    }

    const std::vector<Quad>& Quads() const { return _quads; }
    std::size_t LineCount() const { return _lines.size(); }
    // The lines' box: the widest line's width, every line's height.
    glm::vec2 Min() const { return _min; }
    glm::vec2 Max() const { return _max; }
    glm::vec2 Size() const { return _max - _min; }
    // Whether a line had to be cut to fit the box's width.
    bool IsCut() const { return _cut; }
    // Whether wrapping had to cut a word that had no room on a line of its own.
    bool IsWordCut() const { return _wordCut; }
    // The code point (counted over all runs, line feeds included) whose advance holds the point;
    // -1 for none.
    int CharacterAt(const glm::vec2& point) const;
    // Where a caret before code point `character` stands: its x and the top and bottom of its
    // line. Past the end of the text it stands after the last character (at the aligned start
    // of an empty text).
    struct Caret {
        float x = 0;
        float top = 0;
        float bottom = 0;
    };
    Caret CaretAt(std::size_t character) const;
    // The boxes the code points [first, end) take, one per line they lie on: left and right of
    // their advances, top and bottom of the line.
    struct Span {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;
    };
    std::vector<Span> SpansOf(std::size_t first, std::size_t end) const;

private:
    struct Line {
        float top = 0;
        float bottom = 0;
        float left = 0;  // where the pen starts
        std::size_t firstCell = 0;
        std::size_t endCell = 0;
    };
    struct Cell {
        float left = 0;
        float right = 0;
        std::size_t character = 0;
    };

    std::vector<Quad> _quads;
    std::vector<Line> _lines;
    std::vector<Cell> _cells;
    glm::vec2 _min{0.0f};
    glm::vec2 _max{0.0f};
    bool _cut = false;
    bool _wordCut = false;
};

}  // namespace engine
