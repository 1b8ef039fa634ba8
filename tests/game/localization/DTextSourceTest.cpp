/*
 * Checks how a text source reads an XML table, picks a language column, finds texts by key or
 * position and reports what it lacks. A fixture test writes a table, may pin the device language,
 * creates a source and asks it for texts. The first request loads the table, so the table and the
 * device have to be in place before it. Failures show up as log entries, and tests count them to
 * prove that something is reported once or not at all. The key tests at the end need no engine and
 * check hashing, equality and the printed form alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/localization/DTextSource.h"
#include "game/localization/TextTableFixture.h"

namespace fidgo_test {

using engine::SystemLanguage;
using fidgo::DTextSource;

class DTextSourceTest : public TextTableFixture {
protected:
    // The fields can be set after the component is added because the source reads nothing until
    // its first use. With `runtime` true the device decides the language; with false
    // ChangeLanguage does.
    DTextSource* Source(const std::string& resource = "Table", bool runtime = true) {
        auto* source = engine::GameObject::Create("texts")->AddComponent<DTextSource>();
        source->resource = resource;
        source->runtimeLanguageDefinition = runtime;
        return source;
    }
    // `keyText` has to be in the key's printed form, brackets included, such as "[title], shop",
    // because that form ends the logged message.
    int Missing(const std::string& keyText) { return Logs().Count(DTextSource::MISSING_KEY_MESSAGE + keyText); }
};

TEST_F(DTextSourceTest, DeviceLanguageChoosesAnOfferedColumnElseEnglish) {
    WriteTable("Table", R"(<hello EN="Hello" RU="Привет" DE="Hallo" CN="你好"/>)");
    struct Case {
        SystemLanguage device;
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {SystemLanguage::English, "EN", "Hello"},
        {SystemLanguage::Russian, "RU", "Привет"},
        {SystemLanguage::German, "DE", "Hallo"},
        {SystemLanguage::ChineseSimplified, "CN", "你好"},
        {SystemLanguage::ChineseTraditional, "EN", "Hello"},  // no code of its own
        {SystemLanguage::French, "EN", "Hello"},
        {SystemLanguage::Japanese, "EN", "Hello"},  // a code the table does not offer
        {SystemLanguage::Unknown, "EN", "Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::SystemLanguageName(c.device));
        SetDevice(c.device);
        // A new source for each device, so that each choice starts from an unread table.
        DTextSource* source = Source();
        EXPECT_EQ(source->GetLocalText("hello"), c.text);
        EXPECT_EQ(source->Language(), c.code);
    }
    // Falling back to English is a normal outcome, so none of the eight devices may cause an
    // error.
    EXPECT_EQ(Logs().CountLevel(engine::Log::Level::Error), 0);
}

TEST_F(DTextSourceTest, FirstEntryAloneDefinesTheLanguages) {
    // The first entry offers EN and RU, so DE is no language of this table even though later
    // entries carry it. A German device therefore ends up with English.
    WriteTable("Table", R"(<first EN="One" RU="Один"/>
                           <second EN="Two" RU="Два" DE="Zwei"/>
                           <third DE="Drei"/>)");
    SetDevice(SystemLanguage::German);
    DTextSource* source = Source();
    EXPECT_EQ(source->GetLocalText("second"), "Two");
    EXPECT_EQ(source->Language(), "EN");
    EXPECT_EQ(source->LanguageCodes(), (std::vector<std::string>{"EN", "RU"}));
    // The unexpected DE column of the second entry must not be taken for an extra key either.
    EXPECT_TRUE(source->ExtraKeys().empty());
    // Three entries but two keys: "third" has no EN text, so it is left out and its lookup counts
    // as missing.
    EXPECT_EQ(source->KeysTotal(), 2);
    EXPECT_EQ(source->GetLocalText("third"), "");
    EXPECT_EQ(Missing("[third]"), 1);
}

TEST_F(DTextSourceTest, EmptyTextFallsBackToEnglishAndAbsentAttributeIsMissing) {
    WriteTable("Table", R"(<a EN="Alpha" RU="Альфа"/>
                           <empty EN="English only" RU=""/>
                           <absent EN="Not translated"/>
                           <b EN="Beta" RU="Бета"/>)");
    SetDevice(SystemLanguage::Russian);
    DTextSource* source = Source();
    // RU is present but empty here, which gives the English text without a report. The next lookup
    // has no RU attribute at all, which gives an empty text and an error, even though EN exists.
    EXPECT_EQ(source->GetLocalText("empty"), "English only");
    EXPECT_EQ(source->GetLocalText("absent"), "");
    EXPECT_EQ(Missing("[absent]"), 1);
    // The one error is the lookup's own; loading the entry without RU added none.
    EXPECT_EQ(Logs().CountLevel(engine::Log::Level::Error), 1);
    // The entry without the language takes no position in table order.
    EXPECT_EQ(source->KeysTotal(), 3);
    // Positions are a = 0, empty = 1, b = 2; counting "absent" would have moved b to 3.
    EXPECT_EQ(source->GetLocalText(2), "Бета");
}

TEST_F(DTextSourceTest, FirstOfDuplicatesWinsAndEachSkippedOneIsReported) {
    WriteTable("Table", R"(<dup EN="first"/><other EN="other"/><dup EN="second"/><dup EN="third"/>)");
    DTextSource* source = Source();
    EXPECT_EQ(source->GetLocalText("dup"), "first");
    // One report for each skipped entry, not one for each key: four entries, two skipped, two keys
    // left.
    EXPECT_EQ(Logs().Count(DTextSource::DUPLICATES_MESSAGE), 2);
    EXPECT_EQ(source->KeysTotal(), 2);
}

TEST_F(DTextSourceTest, PositionsFollowTableOrderWithinBounds) {
    WriteTable("Table", R"(<a EN="A"/><!-- a note --><b EN="B"/><c EN="C"/>)");
    DTextSource* source = Source();
    EXPECT_EQ(source->KeysTotal(), 0);  // nothing is read before the first use
    EXPECT_EQ(source->GetLocalText(0), "A");
    // The XML comment between the entries takes no position, so b directly follows a.
    EXPECT_EQ(source->GetLocalText(1), "B");
    EXPECT_EQ(source->GetLocalText(2), "C");
    // Valid positions run from 0 to KeysTotal() - 1, here 0 to 2. Both -1 and 3 give an empty text
    // and, unlike an unknown key, log nothing.
    EXPECT_EQ(source->GetLocalText(-1), "");
    EXPECT_EQ(source->GetLocalText(source->KeysTotal()), "");
    EXPECT_EQ(Logs().CountLevel(engine::Log::Level::Error), 0);
}

TEST_F(DTextSourceTest, AMissingKeyIsReportedOnceHoweverOftenItIsLookedUp) {
    WriteTable("Table", R"(<title screen="menu" EN="Menu"/>)");
    DTextSource* source = Source();
    // Labels may ask again on each frame, so 200 failing lookups here must leave just two errors.
    // The successful lookup between them shows that a failure does not disturb other keys with the
    // same name.
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(source->GetLocalText("name_player"), "");
        EXPECT_EQ(source->GetLocalText("title", {"shop"}), "");
        EXPECT_EQ(source->GetLocalText("title", {"menu"}), "Menu");
    }
    EXPECT_EQ(Missing("[name_player]"), 1);
    // The extra part belongs to the key, so "title" with "shop" is missing although "title" with
    // "menu" exists.
    EXPECT_EQ(Missing("[title], shop"), 1);
    EXPECT_EQ(Logs().CountLevel(engine::Log::Level::Error), 2);
}

TEST_F(DTextSourceTest, TextsAreInnerMarkup) {
    WriteTable("Table", R"(<amp EN="Tom &amp; Jerry"/>
                           <tags EN="&lt;b&gt;bold&lt;/b&gt;"/>
                           <quote EN="Say &quot;hi&quot;"/>
                           <lines EN="one&#10;two"/>
                           <spaces EN="  padded  "/>)");
    DTextSource* source = Source();
    // The parser decodes the entities, and the source hands ampersands and angle brackets out as
    // entities again. Quotes and line breaks come back as plain characters.
    EXPECT_EQ(source->GetLocalText("amp"), "Tom &amp; Jerry");
    EXPECT_EQ(source->GetLocalText("tags"), "&lt;b&gt;bold&lt;/b&gt;");
    EXPECT_EQ(source->GetLocalText("quote"), "Say \"hi\"");
    // The line break is written as a character reference because an XML parser turns a raw one
    // inside an attribute into a space.
    EXPECT_EQ(source->GetLocalText("lines"), "one\ntwo");
    EXPECT_EQ(source->GetLocalText("spaces"), "  padded  ");
}

TEST_F(DTextSourceTest, ExtraKeyColumnsExtendTheKeys) {
    WriteTable("Table", R"(<title screen="menu" EN="Menu" variant="short"/>
                           <title EN="Shop" screen="shop" variant="short"/>
                           <title EN="Lost" variant="long"/>)");
    DTextSource* source = Source();
    EXPECT_EQ(source->GetLocalText("title", {"menu", "short"}), "Menu");
    // Extra parts are matched by attribute name, so it does not matter that EN stands before
    // "screen" in this entry. The parts of the lookup follow the order of ExtraKeys().
    EXPECT_EQ(source->GetLocalText("title", {"shop", "short"}), "Shop");
    EXPECT_EQ(source->ExtraKeys(), (std::vector<std::string>{"screen", "variant"}));
    EXPECT_EQ(source->LanguageCodes(), (std::vector<std::string>{"EN"}));

    // A key with too few parts matches nothing; there is no search by the leading parts.
    EXPECT_EQ(source->GetLocalText("title"), "");
    EXPECT_EQ(Missing("[title]"), 1);
    EXPECT_EQ(source->GetLocalText("title", {"shop"}), "");
    EXPECT_EQ(Missing("[title], shop"), 1);
    // An entry lacking an extra key column cannot be keyed: it is reported and left out.
    EXPECT_EQ(Logs().CountContaining("has no \"screen\" attribute"), 1);
    EXPECT_EQ(source->KeysTotal(), 2);
}

TEST_F(DTextSourceTest, ChangeLanguageFollowsTheDeviceOnlyWithRuntimeDefinition) {
    WriteTable("Table", R"(<hi EN="Hi" RU="Привет" PT="Olá"/>)");
    DTextSource* fixed = Source("Table", false);
    fixed->ChangeLanguage("RU");
    EXPECT_EQ(fixed->Language(), "RU");
    EXPECT_EQ(fixed->GetLocalText("hi"), "Привет");
    EXPECT_EQ(Logs().Count(DTextSource::UNKNOWN_LANGUAGE_MESSAGE), 0);
    // The language may change after texts were read, and the next lookup already uses the new
    // column.
    fixed->ChangeLanguage("PT");
    EXPECT_EQ(fixed->GetLocalText("hi"), "Olá");
    // FR is not a column of this table: one report, and the source goes to English rather than
    // staying with PT.
    fixed->ChangeLanguage("FR");
    EXPECT_EQ(Logs().Count(DTextSource::UNKNOWN_LANGUAGE_MESSAGE), 1);
    EXPECT_EQ(fixed->Language(), "EN");
    EXPECT_EQ(fixed->GetLocalText("hi"), "Hi");

    SetDevice(SystemLanguage::Portuguese);
    DTextSource* runtime = Source("Table", true);
    // With the runtime definition on, the requested RU is overruled by the Portuguese device.
    runtime->ChangeLanguage("RU");
    EXPECT_EQ(runtime->Language(), "PT");
    EXPECT_EQ(runtime->GetLocalText("hi"), "Olá");
}

TEST_F(DTextSourceTest, LoadsOnceUnlessForced) {
    WriteTable("Table", R"(<v EN="old"/>)");
    DTextSource* source = Source();
    source->Init(false);
    EXPECT_TRUE(source->IsInited());
    // Writing a table also clears the asset cache, so the "old" text below can come only from what
    // the source itself kept.
    WriteTable("Table", R"(<v EN="new"/>)");
    source->Init(false);
    EXPECT_EQ(source->GetLocalText("v"), "old");
    source->Init(true);
    EXPECT_EQ(source->GetLocalText("v"), "new");
}

TEST_F(DTextSourceTest, UnusableTableIsReportedAndLeavesItEmpty) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no asset at all
        const char* error;
    };
    // "rootonly" is sound XML without entries, so it has no error to look for. The three parse
    // failures name only the start of the message.
    const Case cases[] = {
        {"missing", nullptr, "Text table \"missing\": the text asset is missing"},
        {"broken", "<Texts><a EN=\"x\"></Texts>", "Text table \"broken\": "},
        {"garbage", "not a table", "Text table \"garbage\": "},
        {"empty", "", "Text table \"empty\": "},
        {"rootonly", "<Texts/>", nullptr},
    };
    SetDevice(SystemLanguage::Russian);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts below are for one case, so entries of the case before have to go.
        Logs().Clear();
        if (c.content != nullptr) WriteRaw(c.name, c.content);
        DTextSource* source = Source(c.name);
        EXPECT_EQ(source->GetLocalText("a"), "");
        EXPECT_EQ(source->GetLocalText(0), "");
        EXPECT_EQ(source->KeysTotal(), 0);
        // Without columns there is nothing to match the Russian device with, so the language is
        // English.
        EXPECT_EQ(source->Language(), "EN");
        // A failed load also counts as done. The load error is therefore logged once although
        // several calls follow it.
        EXPECT_TRUE(source->IsInited());
        if (c.error != nullptr) {
            EXPECT_EQ(Logs().CountContaining(c.error), 1);
        }
        EXPECT_EQ(Missing("[a]"), 1);
    }
}

TEST(DTextSourceKeyTest, HashStartsAt19AndFoldsEachPartBy31) {
    using Key = DTextSource::Key;
    // Reference values of 32-bit FNV-1a.
    EXPECT_EQ(Key::StringHash(""), 2166136261u);
    EXPECT_EQ(Key::StringHash("a"), 0xe40c292cu);
    EXPECT_EQ(Key::StringHash("foobar"), 0xbf9cf968u);

    // Without parts the hash keeps its start value.
    EXPECT_EQ(Key(std::vector<std::string>{}).GetHashCode(), 19);
    const std::uint32_t a = Key::StringHash("name"), b = Key::StringHash("menu");
    // Unsigned arithmetic makes the wrap well defined; the result is read as signed only at the
    // end. The first step is 19 * 31 = 589 plus the hash of "name", and that sum is multiplied
    // again before "menu" is added.
    const std::uint32_t expected = (19u * 31u + a) * 31u + b;  // wraps at 32 bits
    EXPECT_EQ(Key(std::vector<std::string>{"name", "menu"}).GetHashCode(), static_cast<std::int32_t>(expected));
    EXPECT_NE(Key(std::vector<std::string>{"menu", "name"}).GetHashCode(),
              Key(std::vector<std::string>{"name", "menu"}).GetHashCode());
}

TEST(DTextSourceKeyTest, EqualityAndTextForm) {
    using Key = DTextSource::Key;
    using Parts = std::vector<std::string>;
    struct Case {
        Parts a, b;
        bool equal;
    };
    // Order, length and letter case all count, and a key with one empty part differs from a key
    // with no parts.
    const Case cases[] = {
        {{"a", "b"}, {"a", "b"}, true},
        {{"a"}, {"a", "b"}, false},
        {{"a", "b"}, {"b", "a"}, false},
        {{"a"}, {"A"}, false},
        {{}, {}, true},
        {{""}, {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Key(c.a) == Key(c.b), c.equal) << Key(c.a).ToString() << " / " << Key(c.b).ToString();
    EXPECT_TRUE(Key("a") == Key(Parts{"a"}));

    EXPECT_EQ(Key(Parts{}).ToString(), "");
    EXPECT_EQ(Key("a").ToString(), "[a]");
    // Only the first part stands in brackets; the missing-key reports end with this same form.
    EXPECT_EQ(Key(Parts{"a", "b"}).ToString(), "[a], b");
    EXPECT_EQ(Key(Parts{"a", "b", "c"}).ToString(), "[a], b, c");
}

}  // namespace fidgo_test
