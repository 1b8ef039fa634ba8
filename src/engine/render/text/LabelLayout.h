#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/text/TextLayout.h"

namespace engine {

class FontLibrary;
class GlyphAtlas;
class Text;

// How a UI label's text is laid out in a box of canvas units, and the measures screens need
// to size their labels. The label's settings apply as they stand: face, weight, alignments,
// wrapping, line spacing, and, when it asks for them, best fit (the largest whole font size
// from `fontSize` down to `minFontSize` at which the text fits the box) and ellipsis (applied
// after the best fit). Rich text is laid out without its markup. Runs that carry no colour of
// their own are laid out white: the drawing tints them with the label's colour.
class LabelLayout {
public:
    // The runs of a label's shown text, one per rich-text run.
    static std::vector<TextLayout::Run> RunsOf(const Text& label);
    static TextLayout::Settings SettingsOf(const Text& label, glm::vec2 boxMin, glm::vec2 boxMax, float fontSize);

    // The font size the label is drawn at in a box of `boxSize`: its own, or the best fit.
    static float FontSizeIn(const Text& label, glm::vec2 boxSize, FontLibrary& fonts);
    // Whether the label's text, wrapped as the label wraps, fits a box of `boxSize` at
    // `fontSize`, without cutting anything (a word broken across lines included).
    static bool Fits(const Text& label, glm::vec2 boxSize, float fontSize, FontLibrary& fonts);
    // The size the label's text takes at its own font size: unwrapped, or wrapped at
    // `maxWidth` when the label wraps and a width is given.
    static glm::vec2 PreferredSize(const Text& label, FontLibrary& fonts, float maxWidth = 0.0f);

    // The layout drawn for the label in the box (`boxMin`, `boxMax`), glyphs placed on the atlas;
    // without an atlas, for measuring and hit tests only.
    static TextLayout Build(const Text& label, glm::vec2 boxMin, glm::vec2 boxMax, FontLibrary& fonts,
                            GlyphAtlas* atlas);

    // The same with the installed fonts, for the game's screens and tests.
    static float FontSizeIn(const Text& label, glm::vec2 boxSize);
    static bool Fits(const Text& label, glm::vec2 boxSize, float fontSize);
    // Whether the label fits its own rect at the size it is drawn at.
    static bool FitsItsRect(const Text& label);
    static glm::vec2 PreferredSize(const Text& label, float maxWidth = 0.0f);
};

}  // namespace engine
