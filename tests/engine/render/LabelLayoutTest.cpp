/*
 * Checks how a label's text is sized, wrapped, cut and spaced in its box, which face draws each
 * character, and how a tap finds a link. The tests make a label on the canvas, set its options and
 * ask LabelLayout for a font size, a preferred size or a whole layout, all measured with the
 * system's fonts. The layout applies best fit first and the ellipsis after it. The link test also
 * builds a UiGather, because a label finds its links by the drawn layout only while one is alive.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/LabelLayout.h"
#include "engine/render/ui/UiAtlas.h"
#include "engine/render/ui/UiGather.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIFixture.h"
#include "engine/ui/Utf8.h"

namespace {

using engine::LabelLayout;
using engine::Text;
using engine::TextFaceType;

engine::FontLibrary& Fonts() { return engine::FontLibrary::System(); }

class LabelLayoutTest : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        if (Fonts().Primary(false) == nullptr) GTEST_SKIP() << "no fonts installed";
    }
    template <class T = Text>
    T* Label(const std::string& text, glm::vec2 size, float fontSize = 30) {
        auto* label = Node("label", canvas, {360, 640}, size)->GetGameObject()->AddComponent<T>();
        label->SetText(text);
        label->fontSize = fontSize;
        return label;
    }
    // The box starts at zero, so its far corner is simply the size. Tests that compare a quad's uv
    // hand in an atlas, because that uv is a glyph's place in it; those that ask for sizes, lines
    // or cuts can do without.
    static engine::TextLayout Layout(const Text& label, glm::vec2 size, engine::GlyphAtlas* atlas = nullptr) {
        return LabelLayout::Build(label, glm::vec2(0.0f), size, Fonts(), atlas);
    }
};

TEST_F(LabelLayoutTest, BestFitTakesTheLargestWholeSizeThatFitsDownToTheMinimum) {
    struct Case {
        const char* text;
        glm::vec2 box;
        bool wrap;
        float minFontSize;
    };
    // One long line, a text that wraps at its spaces, and one of ideographs that has no spaces to
    // break at.
    const Case cases[] = {
        {"A title that is rather long for its box", {300, 60}, false, 8},
        {"Words that wrap onto several lines when the box is narrow enough", {240, 120}, true, 8},
        {"一二三四五六七八九十一二三四五六七八九十", {200, 90}, true, 8},
    };
    for (const Case& test : cases) {
        Text* label = Label(test.text, test.box, 48);
        label->wrap = test.wrap;
        label->bestFit = true;
        label->minFontSize = test.minFontSize;
        // Without this the size could come back as 48 unchanged and the case would show nothing
        // about shrinking.
        ASSERT_FALSE(LabelLayout::Fits(*label, test.box, 48)) << test.text << ": the case needs shrinking";
        const float size = LabelLayout::FontSizeIn(*label, test.box);
        EXPECT_LT(size, 48.0f) << test.text;
        EXPECT_GE(size, test.minFontSize) << test.text;
        EXPECT_EQ(size, static_cast<float>(static_cast<int>(size))) << "whole sizes";
        EXPECT_TRUE(LabelLayout::Fits(*label, test.box, size)) << test.text;
        // The size is whole and below 48, so one more is at most 48 and still within the range
        // that best fit may choose from.
        EXPECT_FALSE(LabelLayout::Fits(*label, test.box, size + 1)) << test.text << ": the largest that fits";
        // The label's own fontSize is still 48 here, so the layout stays in the box only if Build
        // applies the best fit itself.
        const engine::TextLayout layout = Layout(*label, test.box);
        EXPECT_LE(layout.Size().x, test.box.x + 0.01f) << test.text;
        EXPECT_LE(layout.Size().y, test.box.y + 0.01f) << test.text;
    }
}

// Wrapping breaks at spaces; a word with no room on a line of its own is cut in two, and such a
// layout does not fit, however much height is left: best fit shrinks the text until each word
// keeps whole.
TEST_F(LabelLayoutTest, AWordCutInTwoDoesNotFit) {
    const glm::vec2 box{150, 400};
    Text* word = Label("Watching", box, 48);
    // The first word is measured on a label of its own, unwrapped, to give the width that limits
    // the size below.
    const float wordWidth = LabelLayout::PreferredSize(*word, Fonts()).x;
    ASSERT_GT(wordWidth, box.x) << "at 48 the first word alone is wider than the box";

    Text* label = Label("Watching videos", box, 48);
    label->wrap = true;
    // Best fit is still off, so this layout is made at 48, where the word has to be cut.
    EXPECT_TRUE(LabelLayout::Build(*label, glm::vec2(0.0f), box, Fonts(), nullptr).IsWordCut());
    EXPECT_FALSE(LabelLayout::Fits(*label, box, 48));
    label->bestFit = true;
    label->minFontSize = 10;
    const float size = LabelLayout::FontSizeIn(*label, box);
    // Width grows in step with the font size: were the word 200 wide at 48, it would fill the box
    // of 150 at 36, and the check would allow up to 37. The height of 400 leaves the width as the
    // limit.
    EXPECT_LE(size, 48.0f * box.x / wordWidth + 1.0f) << "small enough for the longest word";
    EXPECT_FALSE(Layout(*label, box).IsWordCut());
    EXPECT_EQ(Layout(*label, box).LineCount(), 2u);
}

TEST_F(LabelLayoutTest, BestFitLeavesAFittingTextAloneAndStopsAtTheMinimum) {
    Text* fits = Label("OK", {300, 100}, 40);
    fits->bestFit = true;
    // Best fit shrinks and does not enlarge: a text with room to spare keeps the size it was
    // given.
    EXPECT_EQ(LabelLayout::FontSizeIn(*fits, {300, 100}), 40.0f);

    Text* tooLong = Label("Far too much text for such a tiny little box", {60, 20}, 40);
    tooLong->bestFit = true;
    tooLong->minFontSize = 14;
    tooLong->wrap = false;
    EXPECT_EQ(LabelLayout::FontSizeIn(*tooLong, {60, 20}), 14.0f);
    tooLong->bestFit = false;
    EXPECT_EQ(LabelLayout::FontSizeIn(*tooLong, {60, 20}), 40.0f) << "only when the label asks for it";
}

TEST_F(LabelLayoutTest, EllipsisCutsALineToTheBoxAfterTheBestFit) {
    engine::GlyphAtlas atlas;
    Text* label = Label("Nickname that goes on and on", {200, 50}, 30);
    label->wrap = false;
    label->ellipsis = true;
    engine::TextLayout cut = Layout(*label, {200, 50}, &atlas);
    EXPECT_TRUE(cut.IsCut());
    EXPECT_LE(cut.Size().x, 200.0f);
    // The lower bound catches a cut made too early, which the upper bound alone would let pass.
    EXPECT_GT(cut.Size().x, 150.0f) << "as much of the text as fits";
    // The last glyph is the ellipsis.
    const auto mark = Fonts().Find(U'\u2026', TextFaceType::Regular, false);
    ASSERT_NE(mark.glyph, 0);
    // A quad carries no character, so the ellipsis is known by its place in the atlas. That works
    // because the layout was built with this same atlas, where a second lookup gives the place
    // already taken.
    EXPECT_EQ(cut.Quads().back().uvMin, atlas.Find(*mark.face, mark.glyph)->uvMin);

    label->bestFit = true;
    label->minFontSize = 10;
    const engine::TextLayout fitted = Layout(*label, {200, 50}, &atlas);
    EXPECT_FALSE(fitted.IsCut()) << "best fit comes first; the ellipsis only when that is not enough";

    Text* shortLabel = Label("Bob", {200, 50}, 30);
    shortLabel->ellipsis = true;
    EXPECT_FALSE(Layout(*shortLabel, {200, 50}).IsCut());
}

TEST_F(LabelLayoutTest, LineSpacingSpreadsTheLines) {
    Text* label = Label("one\ntwo\nthree", {300, 300}, 20);
    const float single = Layout(*label, {300, 300}).Size().y;
    label->lineSpacing = 1.5f;
    // The whole height grows, not just the gaps between lines: three lines come to 4.5 line
    // heights, where widening the two gaps alone would give 4.
    EXPECT_NEAR(Layout(*label, {300, 300}).Size().y, single * 1.5f, 0.01f);
}

TEST_F(LabelLayoutTest, PreferredSizeIsTheUnwrappedTextOrTheTextWrappedAtAWidth) {
    Text* label = Label("Play the next level", {50, 50}, 30);
    const glm::vec2 line = LabelLayout::PreferredSize(*label);
    // Wider than the label's own rect of 50, which has no say in the preferred size.
    EXPECT_GT(line.x, 200.0f);
    // LineHeight is for a font size of one, so it is multiplied by the label's 30.
    EXPECT_NEAR(line.y, Fonts().Primary(false)->LineHeight() * 30, 0.01f);
    const glm::vec2 wrapped = LabelLayout::PreferredSize(*label, 150);
    EXPECT_LE(wrapped.x, 150.0f);
    EXPECT_NEAR(wrapped.y, line.y * 2, 0.01f) << "two lines at 150";
    label->wrap = false;
    EXPECT_EQ(LabelLayout::PreferredSize(*label, 150), line) << "a label that does not wrap never does";
}

TEST_F(LabelLayoutTest, TheDisplayFaceDrawsTitlesAndLeavesWhatItLacksToTheRegularFaces) {
    const engine::FontFace* display = Fonts().Primary(TextFaceType::Display, true);
    ASSERT_NE(display, nullptr);
    // When the display face is missing, the library answers with the regular one, so equal
    // pointers mean there is nothing to compare.
    if (display == Fonts().Primary(TextFaceType::Regular, true)) GTEST_SKIP() << "the display face is not installed";
    EXPECT_NE(display->Path().find("Comfortaa"), std::string::npos) << display->Path();
    EXPECT_EQ(Fonts().Find(U'A', TextFaceType::Display, true).face, display);
    EXPECT_EQ(Fonts().Find(U'Ж', TextFaceType::Display, true).face, display);
    // No ideographs in it: the same face as regular text.
    const auto ideograph = Fonts().Find(U'游', TextFaceType::Display, true);
    EXPECT_NE(ideograph.face, display);
    EXPECT_EQ(ideograph.face, Fonts().Find(U'游', TextFaceType::Regular, true).face);
    // Glyph 0 is a font's mark for a missing character, so any other index means the face really
    // has it.
    EXPECT_NE(ideograph.glyph, 0);
}

TEST_F(LabelLayoutTest, EveryLanguageHasAGlyphForEachLetterInBothFaces) {
    const char* samples[] = {
        "Play again! Next level", "Играть снова! Следующий уровень", "再玩一次！下一关",
        "もう一度プレイ！次のレベル", "Nochmal spielen! Nächstes Level: Größe", "Jogar de novo! Próximo nível: ação",
    };
    for (const char* sample : samples) {
        const std::string text(sample);
        for (std::size_t pos = 0; pos < text.size();) {
            char32_t c = 0;
            // Decode moves pos forward, which is why the loop has no step of its own. The
            // assertion leaves the test on bad UTF-8, where pos might otherwise stand still.
            ASSERT_TRUE(engine::Utf8::Decode(text, pos, c));
            if (c == ' ') continue;
            for (TextFaceType face : {TextFaceType::Regular, TextFaceType::Display}) {
                EXPECT_NE(Fonts().Find(c, face, false).glyph, 0) << sample << " U+" << std::hex << static_cast<int>(c);
            }
        }
    }
}

class LinkLocatorTest : public LabelLayoutTest {
protected:
    // The drawn layout and the gather share these glyphs, and as members of the fixture both
    // atlases outlive the gather.
    engine::GlyphAtlas glyphs;
    engine::UiAtlas pictures{64, 64};
};

TEST_F(LinkLocatorTest, ATapOnALinkIsFoundWithTheLayoutThatIsDrawn) {
    // Wide letters before the link and narrow ones in it: an estimate from average advances
    // puts the link elsewhere.
    auto* label = Label<engine::RichText>("WWWWWWWWWWWW <link=https://example.org/policy>ii</link>", {600, 60}, 30);
    label->alignment = engine::TextAlignment::Left;
    std::string opened;
    label->onLinkClick.Add([&opened](const std::string& link) { opened = link; });

    // Where the drawn glyphs of the link stand: the quads of its run, in canvas units.
    const engine::RectTransform* rect = label->Rect();
    const auto placement = rect->ComputePlacement();
    // The layout's box is measured from the pivot: with a pivot in the middle, 600 by 60 runs from
    // -300, -30 to 300, 30. Adding the placement's origin later turns such points into canvas
    // ones.
    const glm::vec2 boxMin = -rect->pivot * placement.size, boxMax = boxMin + placement.size;
    const engine::TextLayout drawn = LabelLayout::Build(*label, boxMin, boxMax, Fonts(), &glyphs);
    // Starts inside out, so the first quad of the link replaces both corners.
    glm::vec2 linkMin(1e9f), linkMax(-1e9f);
    for (const auto& quad : drawn.Quads()) {
        if (quad.run != 1) continue;
        linkMin = glm::min(linkMin, quad.min);
        linkMax = glm::max(linkMax, quad.max);
    }
    const glm::vec2 linkCentre = placement.origin + (linkMin + linkMax) * 0.5f;
    // Forty units left of the link, over the wide letters, where no link should be found.
    const glm::vec2 before = placement.origin + glm::vec2(linkMin.x - 40, (linkMin.y + linkMax.y) * 0.5f);
    ASSERT_EQ(label->LinkAt(linkCentre), "") << "the estimate misses it: the case shows the difference";

    {
        // The braces set how long the gather lives: inside them links are found by the drawn
        // glyphs, and past them by the estimate again.
        engine::UiGather gather(Fonts(), glyphs, pictures);
        EXPECT_EQ(label->LinkAt(linkCentre), "https://example.org/policy");
        EXPECT_EQ(label->LinkAt(before), "");
        // Goes the whole way from a tap to onLinkClick, where the calls above ask LinkAt directly.
        Tap(linkCentre);
        EXPECT_EQ(opened, "https://example.org/policy");
    }
    EXPECT_EQ(label->LinkAt(linkCentre), "") << "the estimate again once the gather is gone";
}

}  // namespace
