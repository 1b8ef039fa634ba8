/*
 * Lays out text with the installed system fonts and checks the resulting bounds, line counts,
 * glyph quads and hit tests. Text goes through TextLayout::Build together with its settings and a
 * glyph atlas. Since font metrics differ between machines, expectations are mostly relative: one
 * layout is compared with another, with the box, or with the font's own line height. Coordinates
 * have y pointing up, so the top of a box is its largest y and later lines lie lower.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextLayout.h"

namespace {

using engine::Color;
using engine::TextAlignment;
using engine::TextLayout;
using engine::TextVerticalAlignment;

class TextLayoutTest : public ::testing::Test {
protected:
    // The helpers dereference the primary font, so a machine without fonts must skip the tests.
    // Skipping in SetUp keeps the test body from running.
    void SetUp() override {
        if (engine::FontLibrary::System().Primary(false) == nullptr) GTEST_SKIP() << "no fonts installed";
    }

    TextLayout Layout(const std::string& text, TextLayout::Settings settings = {}) {
        return TextLayout::Build({{text, Color::White()}}, settings, engine::FontLibrary::System(), _atlas);
    }
    // Sets only the upper right corner; the lower left keeps its default, which the alignment test
    // expects at the origin.
    static TextLayout::Settings InBox(float width, float height, float fontSize = 20) {
        TextLayout::Settings settings;
        settings.fontSize = fontSize;
        settings.boxMax = {width, height};
        return settings;
    }
    // The font reports its line height for size 1, so it is multiplied by the size in use.
    float LineHeight(float fontSize) const { return engine::FontLibrary::System().Primary(false)->LineHeight() * fontSize; }

    // Shared by the layouts of one test, and new for the next, as each test gets its own fixture
    // object.
    engine::GlyphAtlas _atlas;
};

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInItsBox) {
    struct Case {
        TextAlignment horizontal;
        TextVerticalAlignment vertical;
        float expectedX;  // where the text's left, middle or right lies
        float expectedY;  // where its top, middle or bottom lies
    };
    const Case cases[] = {
        {TextAlignment::Left, TextVerticalAlignment::Top, 0, 100},
        {TextAlignment::Center, TextVerticalAlignment::Middle, 100, 50},
        {TextAlignment::Right, TextVerticalAlignment::Bottom, 200, 0},
    };
    for (const Case& c : cases) {
        TextLayout::Settings settings = InBox(200, 100);
        settings.alignment = c.horizontal;
        settings.verticalAlignment = c.vertical;
        const TextLayout layout = Layout("Hello\nthere", settings);
        // Picks the edge or middle that the alignment pins down; the other edges depend on the
        // width of the installed font.
        const float x = c.horizontal == TextAlignment::Left     ? layout.Min().x
                        : c.horizontal == TextAlignment::Center ? (layout.Min().x + layout.Max().x) / 2
                                                                : layout.Max().x;
        const float y = c.vertical == TextVerticalAlignment::Top      ? layout.Max().y
                        : c.vertical == TextVerticalAlignment::Middle ? (layout.Min().y + layout.Max().y) / 2
                                                                      : layout.Min().y;
        EXPECT_NEAR(x, c.expectedX, 0.01f);
        EXPECT_NEAR(y, c.expectedY, 0.01f);
        // The height comes from the number of lines and not from the letter shapes, so it is the
        // same for all three cases.
        EXPECT_NEAR(layout.Size().y, 2 * LineHeight(20), 0.01f);
    }
}

TEST_F(TextLayoutTest, EverythingScalesWithTheFontSize) {
    TextLayout::Settings small, large;
    small.fontSize = 10;
    large.fontSize = 20;
    const TextLayout a = Layout("Fidgo Arena", small), b = Layout("Fidgo Arena", large);
    EXPECT_NEAR(b.Size().x, 2 * a.Size().x, 0.01f);
    EXPECT_NEAR(b.Size().y, 2 * a.Size().y, 0.01f);
    ASSERT_EQ(a.Quads().size(), b.Quads().size());
    // Index 3 is the "g"; its quad must grow with the size just as the whole text does.
    EXPECT_NEAR(b.Quads()[3].max.x - b.Quads()[3].min.x, 2 * (a.Quads()[3].max.x - a.Quads()[3].min.x), 0.01f);
    // Centred around its point: half of the text on each side.
    EXPECT_NEAR(a.Min().x, -a.Max().x, 0.01f);
}

TEST_F(TextLayoutTest, LinesBreakAtLineFeedsAndWhereWrappingNeedsThem) {
    // The text is measured with the default settings and scaled by 20 / 32 to the size used here.
    // A measured width of 128 would give 80, plus 1 of slack so that rounding does not push "two"
    // onto the next line.
    const float width = Layout("one two").Size().x * 20 / 32 + 1;  // just room for "one two" at size 20
    struct Case {
        const char* text;
        bool wrap;
        float boxWidth;
        std::size_t lines;  // 0: several
    };
    const Case cases[] = {
        {"a\nb\r\nc", false, 0, 3},
        {"one two three", true, width, 2},
        {"one two three", false, width, 1},
        // Spaces at the end of a line hang past it.
        {"one two      three", true, width, 2},
        // A word longer than the line is cut.
        {"abcdefghijklmnopqrstuvwxyz", true, width, 0},
        // Chinese has no spaces: it breaks between characters.
        {"我们一起来玩泡泡游戏吧", true, width, 0},
    };
    for (const Case& c : cases) {
        TextLayout::Settings settings = InBox(c.boxWidth, 300);
        settings.wrap = c.wrap;
        settings.alignment = TextAlignment::Left;
        const TextLayout layout = Layout(c.text, settings);
        if (c.lines > 0) {
            EXPECT_EQ(layout.LineCount(), c.lines) << c.text;
        } else {
            // The exact count depends on the font's widths, so only more than two lines are
            // demanded.
            EXPECT_GT(layout.LineCount(), 2u) << c.text;
        }
        // Only wrapped text has to fit its box; unwrapped text may run past it. For the case with
        // many spaces this also shows that the hanging ones are left out of the width.
        if (c.wrap) { EXPECT_LE(layout.Size().x, c.boxWidth + 0.01f) << c.text; }
    }
}

TEST_F(TextLayoutTest, AWrappedLineStartsWithItsWordAndSpacesAtALineEndTakeNoRoom) {
    TextLayout::Settings settings = InBox(Layout("one two").Size().x * 20 / 32 + 1, 300);
    settings.wrap = true;
    settings.alignment = TextAlignment::Left;
    const TextLayout wrapped = Layout("one two three", settings);
    ASSERT_EQ(wrapped.LineCount(), 2u);
    // "three" begins the second line at the left edge of the box, as "one" does the first.
    const TextLayout::Quad& o = wrapped.Quads()[0];
    // Spaces have no quads, so "one" takes 0 to 2, "two" 3 to 5, and the "t" of "three" is number
    // 6.
    const TextLayout::Quad& t = wrapped.Quads()[6];
    // Compared with a lone "t" and not with the "o" above, because letters differ in the gap they
    // leave at their left side.
    EXPECT_NEAR(t.min.x, Layout("t", settings).Quads()[0].min.x, 0.01f);
    EXPECT_LT(t.max.y, o.min.y);

    TextLayout::Settings centred = InBox(200, 100);
    // If the trailing spaces counted as width, centring would shift the visible letters left by
    // half of it.
    const TextLayout plain = Layout("ab", centred), spaced = Layout("ab    ", centred);
    EXPECT_NEAR(spaced.Min().x, plain.Min().x, 0.01f);
    EXPECT_NEAR(spaced.Max().x, plain.Max().x, 0.01f);
}

TEST_F(TextLayoutTest, GlyphsGetQuadsInTheirRunsColoursAndSpacesNone) {
    const TextLayout layout = TextLayout::Build({{"ab c", {1, 0, 0, 1}}, {"de", {0, 0, 1, 0.5f}}}, {},
                                                engine::FontLibrary::System(), _atlas);
    // Three letters from "ab c" and two from "de"; quads 2 and 3 lie on either side of the change
    // of run.
    ASSERT_EQ(layout.Quads().size(), 5u);
    EXPECT_EQ(layout.Quads()[2].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(layout.Quads()[3].color, (Color{0, 0, 1, 0.5f}));
    for (std::size_t i = 1; i < layout.Quads().size(); ++i) {
        EXPECT_GT(layout.Quads()[i].min.x, layout.Quads()[i - 1].min.x) << "glyphs run left to right";
    }
    // Malformed bytes are skipped; what is around them stays.
    EXPECT_EQ(Layout("a\xFF\xC0z").Quads().size(), 2u);
    // Every glyph of every language of the game is drawn.
    EXPECT_EQ(Layout("Победа! Sieg! Vitória! 胜利！勝利！").Quads().size(), 26u);
}

TEST_F(TextLayoutTest, KerningPullsPairsTogether) {
    const float pair = Layout("AV").Size().x;
    const float apart = Layout("A").Size().x + Layout("V").Size().x;
    // Measured apart, the letters cannot be kerned. The margin of half a unit keeps a mere
    // rounding difference from passing as kerning.
    EXPECT_LT(pair, apart - 0.5f);
}

TEST_F(TextLayoutTest, CharacterAtFindsTheCodePointUnderAPoint) {
    TextLayout::Settings settings = InBox(300, 100);
    settings.alignment = TextAlignment::Left;
    settings.verticalAlignment = TextVerticalAlignment::Top;
    const TextLayout layout = Layout("ab\nжd", settings);
    const float line = LineHeight(20);
    // Code points count over the whole text, line feed included: "ж" is the fourth.
    EXPECT_EQ(layout.CharacterAt({1, 100 - line / 2}), 0);
    // The index counts code points and not bytes: "ж" takes two bytes in UTF-8, yet the "d" after
    // it is 4, not 5. The height 1.5 lines below the top is the middle of the second line.
    EXPECT_EQ(layout.CharacterAt({2, 100 - 1.5f * line}), 3);
    EXPECT_EQ(layout.CharacterAt({layout.Max().x - 1, 100 - 1.5f * line}), 4);
    // Points right of the text or below its last line give -1, even though they are still inside
    // the box.
    EXPECT_EQ(layout.CharacterAt({layout.Max().x + 5, 100 - 1.5f * line}), -1);
    EXPECT_EQ(layout.CharacterAt({2, 100 - 2.5f * line}), -1);
}

}  // namespace
