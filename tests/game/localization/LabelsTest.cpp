/*
 * Checks the two ways a table text reaches a label: a component that fills the label on its own
 * object, and a screen tool that fills a list of labels by key. Both work when their object
 * starts, so a test sets the fields first, runs a frame and then reads the label. Substitutes
 * replace codes inside a template, each taking its text from a registered special result or else
 * from the text table. The registry of special results is static and outlives a test's objects, so
 * teardown has to empty it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/localization/DLocalizeMe.h"
#include "game/localization/DTextSource.h"
#include "game/localization/GUILocalizationTool.h"
#include "game/localization/TextTableFixture.h"

namespace fidgo_test {

using fidgo::DLocalizeMe;
using Substitute = fidgo::DLocalizeMe::Substitute;

class LabelsTest : public TextTableFixture {
protected:
    void SetUp() override {
        TextTableFixture::SetUp();
        // Labels without a source of their own read this table.
        WriteTable("Localization", R"(<play EN="Play" RU="Играть"/>
                                      <level EN="Level" RU="Уровень"/>
                                      <echo EN="{x}{x}" RU="{x}{x}"/>
                                      <rich EN="&lt;b&gt;Bold&lt;/b&gt;" RU="Жирный"/>)");
        // The same key with another text shows which source answered.
        WriteTable("Own", R"(<play EN="Own play"/>)");
    }
    void TearDown() override {
        // The special set in the substitutes test captures a local variable by reference, so it
        // must not stay registered once that test has ended.
        Substitute::RegisterSpecial("level_number", nullptr);
        TextTableFixture::TearDown();
    }

    // The code is set before the object starts, so the first frame after this call already uses
    // it. With both flags set the plain label is added first.
    DLocalizeMe* Label(const std::string& code, bool plain = true, bool rich = false) {
        engine::GameObject* object = engine::GameObject::Create("label");
        if (plain) object->AddComponent<engine::Text>();
        if (rich) object->AddComponent<engine::RichText>();
        auto* label = object->AddComponent<DLocalizeMe>();
        label->code = code;
        return label;
    }
    static std::string Shown(const engine::Component* component) {
        return component->GetComponent<engine::Text>()->GetText();
    }
    int Missing(const std::string& keyText) {
        return Logs().Count(fidgo::DTextSource::MISSING_KEY_MESSAGE + keyText);
    }
};

TEST_F(LabelsTest, LocalizeMeWritesTheLookupWhenItsObjectStarts) {
    DLocalizeMe* label = Label("play");
    // Nothing is written before the object's first frame.
    EXPECT_EQ(Shown(label), "");
    Frames(1);
    EXPECT_EQ(Shown(label), "Play");

    DLocalizeMe* own = Label("play");
    auto* source = engine::GameObject::Create("own")->AddComponent<fidgo::DTextSource>();
    source->resource = "Own";
    // The source has to be assigned before the frame in which the label starts.
    own->textSource = source;
    Frames(1);
    EXPECT_EQ(Shown(own), "Own play");
}

TEST_F(LabelsTest, LocalizeMePrefersARichLabelAndToleratesNone) {
    DLocalizeMe* both = Label("rich", true, true);
    DLocalizeMe* bare = Label("nothing_here", false, false);
    Frames(1);
    EXPECT_EQ(both->GetComponent<engine::RichText>()->GetText(), "&lt;b&gt;Bold&lt;/b&gt;");
    // A rich label is also found as a plain one, hence two results, in the order they were added.
    const auto texts = both->GetGameObject()->GetComponents<engine::Text>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->GetText(), "");  // the plain label is left alone
    EXPECT_EQ(Missing("[nothing_here]"), 1);  // the lookup is still made
    EXPECT_EQ(bare->BuildText(), "");
}

TEST_F(LabelsTest, SubstitutesRewriteTheTemplateInOrder) {
    int calls = 0;
    Substitute::RegisterSpecial("level_number", [&calls] {
        ++calls;
        return std::string("7");
    });
    DLocalizeMe* label = Label("{level} {n}: {play}! {play}");
    label->substitutes = {
        {"{level}", "level"},
        {"{n}", "level_number"},  // a special result wins over a key
        {"  ", "play"},           // a blank code changes nothing
        {"{play}", "play"},
        {"", "play"},
    };
    // The template goes through these steps: "Level {n}: {play}! {play}", then "Level 7: {play}!
    // {play}", then "Level 7: Play! Play". Each occurrence of a code is replaced, not just the
    // first.
    Frames(1);
    EXPECT_EQ(Shown(label), "Level 7: Play! Play");
    // The special is called when the text is built, and the start builds it once.
    EXPECT_EQ(calls, 1);

    // A replacement that contains its own code is inserted once, not searched again; the template
    // itself is not looked up.
    DLocalizeMe* echo = Label("[{x}]");
    echo->substitutes = {{"{x}", "echo"}};
    // Searching the inserted text again would never end, since each {x} brings in two more.
    EXPECT_EQ(echo->BuildText(), "[{x}{x}]");
    // Looking up the template "[{x}]" as a key would have left a missing-key error here.
    EXPECT_EQ(Logs().CountLevel(engine::Log::Level::Error), 0);

    // Without a registered special the result is a key, looked up in the label's source.
    DLocalizeMe* missing = Label("<{v}>");
    missing->substitutes = {{"{v}", "absent"}};
    // A missing key is replaced by an empty text, so the code does not stay visible.
    EXPECT_EQ(missing->BuildText(), "<>");
    EXPECT_EQ(Missing("[absent]"), 1);
}

TEST_F(LabelsTest, RegisterSpecialAddsReplacesAndRemoves) {
    Substitute::RegisterSpecial("level_number", [] { return std::string("1"); });
    Substitute::RegisterSpecial("level_number", [] { return std::string("2"); });
    // Registering a name again replaces its function, so there is still one entry.
    ASSERT_EQ(Substitute::SpecialResults().size(), 1u);
    DLocalizeMe* label = Label("#");
    label->substitutes = {{"#", "level_number"}};
    EXPECT_EQ(label->BuildText(), "2");

    Substitute::RegisterSpecial("level_number", nullptr);
    EXPECT_TRUE(Substitute::SpecialResults().empty());
    // Removing an unknown name must not leave an empty function behind in the registry.
    Substitute::RegisterSpecial("never_added", nullptr);
    EXPECT_TRUE(Substitute::SpecialResults().empty());
    // The label itself is unchanged. Specials are found when the text is built, so after the
    // removal the same result name is looked up as a key.
    EXPECT_EQ(label->BuildText(), "");
    EXPECT_EQ(Missing("[level_number]"), 1);
}

TEST_F(LabelsTest, LocalizationToolFillsPlainLabelsThenRichOnesOnStart) {
    SetDevice(engine::SystemLanguage::Russian);
    auto* title = engine::GameObject::Create("title")->AddComponent<engine::Text>();
    auto* caption = engine::GameObject::Create("caption")->AddComponent<engine::RichText>();
    auto* gone = engine::GameObject::Create("gone")->AddComponent<engine::Text>();

    fidgo::LocalizedText plain;
    plain.key = "level";
    plain.text = title;
    fidgo::LocalizedText missingFirst;
    missingFirst.key = "first";
    fidgo::LocalizedText destroyed;
    destroyed.key = "play";
    destroyed.text = gone;
    fidgo::LocalizedTextMP rich;
    rich.key = "rich";
    rich.text = caption;
    fidgo::LocalizedTextMP missingLast;
    missingLast.key = "last";
    // The entry above already points at this label. The extra frame lets the destruction finish
    // before the tool exists, so the tool meets a label that is gone.
    engine::GameObject::Destroy(gone->GetGameObject());
    Frames(1);

    auto* tool = engine::GameObject::Create("screen")->AddComponent<fidgo::GUILocalizationTool>();
    // The rich labels are listed first but filled after the plain ones.
    tool->localizedTextMPs = {missingLast, rich};
    tool->localizedTexts = {missingFirst, plain, destroyed};

    Frames(1);
    EXPECT_EQ(title->GetText(), "Уровень");
    EXPECT_EQ(caption->GetText(), "Жирный");
    // The whole list is compared, which also proves the order: "[first]" belongs to a plain label
    // and "[last]" to a rich one. Those two entries have no label, and their keys are still looked
    // up.
    std::vector<std::string> errors;
    for (const auto& entry : Logs().Entries()) {
        if (entry.level == engine::Log::Level::Error) errors.push_back(entry.message);
    }
    EXPECT_EQ(errors, (std::vector<std::string>{fidgo::DTextSource::MISSING_KEY_MESSAGE + std::string("[first]"),
                                                fidgo::DTextSource::MISSING_KEY_MESSAGE + std::string("[last]")}));
}

}  // namespace fidgo_test
