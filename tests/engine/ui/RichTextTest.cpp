/*
 * Checks rich text from markup to tap: parsing into runs, finding the link under a character or a
 * canvas point, and raising a click for it. Position tests run without a renderer, on the label's
 * estimated character grid, which the At helper mirrors. The character locator is static and
 * shared by all labels, so a test that installs one has to clear it again.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

namespace ui_test {
namespace {

using engine::Color;
using engine::RichText;
using TextRun = RichText::Run;

constexpr Color BLUE{0.0f, 0x99 / 255.0f, 1.0f, 1.0f};
constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};

TEST(RichTextParseTest, SpansAndLiterals) {
    // A run lists its text, its colour (nullopt where no tag sets one) and its link (empty where
    // there is none).
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    };
    // Tag names ignore case, and a three-digit colour repeats each digit, so #f00 equals #ff0000.
    // Closing a colour returns to the one around it, which is why "c" in the nested case is red
    // again.
    const Case cases[] = {
        {"plain", {{"plain", std::nullopt, ""}}},
        {"<#0099ff>P</color> M", {{"P", BLUE, ""}, {" M", std::nullopt, ""}}},
        {"<color=#FF0000>red</color>", {{"red", RED, ""}}},
        {"<COLOR=\"#f00\">red</Color>", {{"red", RED, ""}}},
        {"<#ff000080>half</color>", {{"half", Color(1, 0, 0, 128 / 255.0f), ""}}},
        {"M <link=https://a.b/p?q=1><#0099ff>P</color></link>",
         {{"M ", std::nullopt, ""}, {"P", BLUE, "https://a.b/p?q=1"}}},
        {"<#ff0000>a<#00ff00>b</color>c</color>d", {{"a", RED, ""}, {"b", GREEN, ""}, {"c", RED, ""}, {"d", std::nullopt, ""}}},
        // Unknown or malformed tags stay as text; a stray closing tag is dropped.
        {"<#zzz>x", {{"<#zzz>x", std::nullopt, ""}}},
        {"a < b > c", {{"a < b > c", std::nullopt, ""}}},
        {"<b>bold</b>", {{"<b>bold</b>", std::nullopt, ""}}},
        {"</color>x<", {{"x<", std::nullopt, ""}}},
        {"", {}},
    };
    for (const Case& test : cases) EXPECT_EQ(RichText::Parse(test.markup), test.runs) << test.markup;
}

class RichTextTest : public UIFixture {
protected:
    RichText* Label(const std::string& markup) {
        engine::RectTransform* rect = Node("label", canvas, {360, 640}, {400, 100});
        auto* label = rect->GetGameObject()->AddComponent<RichText>();
        label->fontSize = 20;
        label->alignment = engine::TextAlignment::Left;
        label->verticalAlignment = engine::TextVerticalAlignment::Top;
        label->SetText(markup);
        return label;
    }
    // The canvas point over code point `index` of line `line` under the estimate (advance 11
    // per Latin letter at font size 20, lines 24 high, from the rect's top-left corner).
    static glm::vec2 At(int index, int line = 0) { return {160 + 11.0f * index + 5, 690 - 24.0f * line - 12}; }
};

TEST_F(RichTextTest, LinksAreFoundByCharacterAndByPosition) {
    RichText* label = Label("Прочти <link=https://policy><#0099ff>политику</color></link>!");
    EXPECT_EQ(label->PlainText(), "Прочти политику!");
    EXPECT_EQ(label->GetText(), "Прочти <link=https://policy><#0099ff>политику</color></link>!");
    EXPECT_TRUE(label->HasLinks());
    // Indices count code points of the plain text, not bytes or markup: the space is 6, the linked
    // word covers 7 to 14 and the exclamation mark is 15.
    EXPECT_EQ(label->LinkAtCharacter(6), "");
    EXPECT_EQ(label->LinkAtCharacter(7), "https://policy");
    EXPECT_EQ(label->LinkAtCharacter(14), "https://policy");
    EXPECT_EQ(label->LinkAtCharacter(15), "");

    EXPECT_EQ(label->LinkAt(At(3)), "");
    EXPECT_EQ(label->LinkAt(At(8)), "https://policy");
    EXPECT_EQ(label->LinkAt(At(8, 1)), "");

    // Long text wraps after its last space that fits: the link moves to the second line.
    RichText* wrapped = Label("aaaaaaaaaaaaaaaaaaaa aaaaaaaaaaaaaa <link=L>bb</link>");
    EXPECT_EQ(wrapped->LinkAt(At(0, 1)), "L");
    EXPECT_EQ(wrapped->LinkAt(At(1, 0)), "");
    EXPECT_EQ(wrapped->LinkAt(At(2, 1)), "");

    // A renderer's locator replaces the estimate.
    RichText::SetCharacterLocator([](const RichText&, const glm::vec2&) { return 8; });
    // The point (0, 0) lies outside the label, so the link can only come from the locator's
    // answer, character 8.
    EXPECT_EQ(label->LinkAt({0, 0}), "https://policy");
    RichText::SetCharacterLocator({});
    EXPECT_EQ(label->LinkAt({0, 0}), "");
}

TEST_F(RichTextTest, ATapOnALinkRaisesItAndOtherTapsPassToTheHandlerAbove) {
    int buttonClicks = 0;
    auto* button = canvas->GetGameObject()->AddComponent<engine::Button>();
    button->onClick.Add([&] { ++buttonClicks; });
    Panel("background", canvas, {360, 640}, {720, 1280});

    RichText* linked = Label("ab <link=https://x>cd</link>");
    std::vector<std::string> opened;
    linked->onLinkClick.Add([&](const std::string& link) { opened.push_back(link); });
    Tap(At(4));
    // This lands on "b", outside the link. It opens nothing, yet the button on the canvas is not
    // clicked either, because a label that has links keeps the tap.
    Tap(At(1));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://x"}));
    EXPECT_EQ(buttonClicks, 0);

    linked->SetText("no links any more");
    Tap(At(4));
    EXPECT_EQ(buttonClicks, 1);
}

}  // namespace
}  // namespace ui_test
