/*
 * Drives a text field through simulated taps, typing, keys, compositions and pastes, then checks
 * the stored text, the label that displays it and the notifications sent. A tap has to focus the
 * field before input reaches it, and a frame has to run before the result can be read. Two
 * listeners record the reported changes and the finished edits, so the tests can also prove that
 * something was not reported. Caret and marked positions are UTF-8 byte offsets, while the
 * character limit counts code points.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace ui_test {
namespace {

using engine::InputField;
using engine::UIKey;

class InputFieldTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        engine::Image* box = Panel("field", canvas, {360, 640}, {400, 80});
        auto* text = Node("text", box->GetTransform(), {200, 40}, {380, 60})->GetGameObject()->AddComponent<engine::Text>();
        auto* hint = Node("hint", box->GetTransform(), {200, 40}, {380, 60})->GetGameObject()->AddComponent<engine::Text>();
        // Both texts lie over the middle of the box, where the tests tap, so they must let the
        // touch through to the field.
        text->raycastTarget = hint->raycastTarget = false;
        hint->SetText("Your name");
        Engine().BeginConstruction();
        field = box->GetGameObject()->AddComponent<InputField>();
        field->textComponent = text;
        field->placeholder = hint;
        Engine().EndConstruction();
        label = text;
        placeholder = hint;
        field->onValueChanged.Add([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.Add([this](const std::string& t) { ends.push_back(t); });
    }
    // Runs a frame after queuing the text, so a caller can check the result at once. Two calls in
    // a row therefore give two separate change reports.
    void Type(const std::string& typed) {
        input->TextInput(typed);
        Frames(1);
    }
    void Key(UIKey key) {
        input->KeyDown(key);
        Frames(1);
    }

    InputField* field = nullptr;
    engine::Text* label = nullptr;
    engine::Text* placeholder = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndEditsWholeCodePoints) {
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(placeholder->IsEnabled());

    Tap({360, 640});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(input->IsEditingText());
    Type("Ёж");
    Type("😀");
    EXPECT_EQ(field->GetText(), "Ёж😀");
    EXPECT_EQ(label->GetText(), "Ёж😀");
    EXPECT_FALSE(placeholder->IsEnabled());
    // The emoji takes four bytes in UTF-8, and one Backspace must remove them all.
    Key(UIKey::Backspace);
    EXPECT_EQ(field->GetText(), "Ёж");
    Key(UIKey::Left);
    // Left moved the caret from byte 4 to byte 2, between the two letters, so this removes the
    // first one and keeps the second.
    Key(UIKey::Backspace);
    EXPECT_EQ(field->GetText(), "ж");
    Type("Ё");
    Key(UIKey::Home);
    Key(UIKey::Delete);
    EXPECT_EQ(field->GetText(), "ж");
    EXPECT_EQ(field->CaretPosition(), 0u);
    // Six edits give six reports. The caret moves and the text typed without focus add none.
    EXPECT_EQ(changes, (std::vector<std::string>{"Ёж", "Ёж😀", "Ёж", "ж", "Ёж", "ж"}));
}

TEST_F(InputFieldTest, OnlyWellFormedSingleLineTextWithinTheLimitGetsIn) {
    field->characterLimit = 5;
    Tap({360, 640});
    // The newline, the tab and the control character are dropped, and the letters around them
    // stay.
    Type("a\nb\tc\x01");
    Type("\xC3(\xE2\x82");  // a cut two-byte sequence, a cut three-byte sequence
    EXPECT_EQ(field->GetText(), "abc(");
    // Four of the five places are taken, so one letter of the six gets in. It is a two-byte
    // letter, which shows that the limit does not count bytes.
    Type("Привет");
    EXPECT_EQ(field->GetText(), "abc(П");
    Type("x");
    // The field was full when "x" came, so nothing changed and nothing was reported.
    EXPECT_EQ(changes.size(), 3u);

    // Markup typed by the player is shown as it stands.
    field->characterLimit = 0;
    field->SetText("<color=#ff0000>Bob</color>");
    EXPECT_EQ(label->GetText(), "<color=#ff0000>Bob</color>");

    field->characterLimit = 3;
    // The limit also cuts text set from code, here from six letters to three, and the change count
    // stays at four.
    field->SetTextWithoutNotify("Жёлудь");
    EXPECT_EQ(field->GetText(), "Жёл");
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(InputFieldTest, EnterEscapeAndPressesElsewhereEndTheEdit) {
    int buttonClicks = 0;
    auto* button = Panel("play", canvas, {360, 200}, {200, 100})->GetGameObject()->AddComponent<engine::Button>();
    button->onClick.Add([&] { ++buttonClicks; });
    field->SetText("Ann");

    Tap({360, 640});
    // The caret is at the end once the field has focus, so the letter lands after "Ann".
    Type("a");
    Key(UIKey::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Anna"}));

    Tap({360, 640});
    Type("bel");
    // Escape brings back the text from the start of this edit and still reports an end, with the
    // restored text.
    Key(UIKey::Escape);
    EXPECT_EQ(field->GetText(), "Anna");
    EXPECT_EQ(ends.back(), "Anna");

    // A press on the play button ends the edit before the button's click.
    Tap({360, 640});
    Type("!");
    // The check runs inside the click itself, so it fails if the edit ends after the click instead
    // of before it.
    button->onClick.Add([&] { EXPECT_EQ(ends.back(), "Anna!"); });
    Tap({360, 200});
    EXPECT_EQ(ends.size(), 3u);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_FALSE(input->IsEditingText());

    // A field hidden mid-edit drops the focus quietly.
    Tap({360, 640});
    field->GetGameObject()->SetActive(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(InputFieldTest, ACompositionShowsAtTheCaretUntilItIsCommitted) {
    input->Composition("ignored");
    Frames(1);
    EXPECT_EQ(label->GetText(), "");

    field->SetText("ab");
    // Forgets the report from SetText, so the list holds just what the composition and its commit
    // cause.
    changes.clear();
    Tap({360, 640});
    Key(UIKey::Left);
    input->Composition("にほ");
    Frames(1);
    EXPECT_EQ(field->GetText(), "ab");
    EXPECT_EQ(label->GetText(), "aにほb");
    // The mark starts at byte 1, after "a", and is 6 bytes long: two characters of three bytes.
    // The displayed caret follows it at 1 + 6 = 7.
    EXPECT_EQ(label->Marked(), (engine::Text::MarkedRange{1, 6}));
    EXPECT_EQ(field->DisplayCaret(), 7u);
    // The input method owns the keys while it composes.
    Key(UIKey::Backspace);
    Key(UIKey::Enter);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "ab");
    // A new composition replaces the one before it, and its newline is not shown.
    input->Composition("日本\n");
    Frames(1);
    EXPECT_EQ(label->GetText(), "a日本b");
    EXPECT_TRUE(changes.empty()) << "a composition is not a change of the text";

    // The committed text takes the place of the composition instead of being added to it, and
    // counts as one change.
    Type("日本");
    EXPECT_EQ(field->GetText(), "a日本b");
    EXPECT_EQ(label->GetText(), "a日本b");
    EXPECT_EQ(label->Marked(), engine::Text::MarkedRange{});
    EXPECT_EQ(field->CaretPosition(), 7u);
    Key(UIKey::Backspace);
    EXPECT_EQ(field->GetText(), "a日b");
    EXPECT_EQ(changes, (std::vector<std::string>{"a日本b", "a日b"}));

    // The placeholder gives way to a composition in an empty field; an empty one ends it.
    field->SetText("");
    input->Composition("ㄋ");
    Frames(1);
    EXPECT_FALSE(placeholder->IsEnabled());
    input->Composition("");
    Frames(1);
    EXPECT_TRUE(placeholder->IsEnabled());
    EXPECT_EQ(label->GetText(), "");

    // The end of the edit drops an unfinished composition.
    field->SetText("Li");
    input->Composition("<b>");
    Frames(1);
    EXPECT_EQ(label->GetText(), "Li<b>");
    // This point lies outside the field, so the press ends the edit. The composed "<b>" was not
    // part of the text, so the reported end is "Li".
    Tap({100, 100});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(label->GetText(), "Li");
    EXPECT_EQ(ends.back(), "Li");
}

TEST_F(InputFieldTest, PasteInsertsTheClipboardsFirstLineCleanedAsTypedText) {
    struct Case {
        const char* clipboard;
        const char* text;
    };
    // A line feed, a carriage return or U+2028 ends the first line. Tabs, control characters and
    // broken bytes are removed, and the last case is cut to the limit of ten.
    const Case cases[] = {
        {"Bob\nAlice", "Bob"},          {"Ann\r\nEve", "Ann"},     {"\nafter an empty line", ""},
        {"Tab\tbed\x7f", "Tabbed"},      {"名前\u2028次", "名前"},    {"\xC3(bad", "(bad"},
        {"a very long name indeed", "a very lon"},
    };
    field->characterLimit = 10;
    for (const Case& test : cases) {
        field->SetText("");
        Tap({360, 640});
        input->Paste(test.clipboard);
        Frames(1);
        EXPECT_EQ(field->GetText(), test.text) << test.clipboard;
        // Ends the edit, so each case starts with a fresh tap and the paste after the loop finds
        // no focused field.
        Key(UIKey::Enter);
    }
    input->Paste("not editing");
    Frames(1);
    EXPECT_EQ(field->GetText(), "a very lon");
}

}  // namespace
}  // namespace ui_test
