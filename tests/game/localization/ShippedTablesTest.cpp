/*
 * Checks that the shipped text tables are complete and usable in every supported language. Each
 * table is read twice: directly with the XML parser, to judge the entries themselves, and then
 * through a text source set to one language after another. The direct read is the reference for
 * the second, so the two must agree on columns, entry count and texts. The game table gets further
 * checks on names and titles, which compare entries with each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "game/localization/DTextSource.h"
#include "support/EngineFixture.h"

namespace fidgo_test {

// The game's own tables, read from the data directory the tests run with.
class ShippedTablesTest : public testing_support::EngineFixture {
protected:
    // The order matters: it is compared with the source's language codes, which follow the columns
    // of a table's first entry. A code added here is at once required of each entry in both
    // tables.
    const std::vector<std::string> LANGUAGES{"EN", "RU", "CN", "JP", "DE", "PT"};

    struct Entry {
        std::string key;
        std::map<std::string, std::string> texts;  // parsed attribute values by name
    };

    // Returns a value, so it cannot use the ASSERT macros. A missing or broken file is recorded as
    // a failure and the caller gets whatever was read, possibly nothing.
    std::vector<Entry> ReadEntries(const std::string& resource) {
        const auto text = engine::Assets::LoadText(resource);
        EXPECT_TRUE(text.has_value()) << resource << " not found under " << engine::Assets::DataDirectory();
        std::vector<Entry> entries;
        if (!text) return entries;
        pugi::xml_document document;
        const auto result = document.load_buffer(text->data(), text->size());
        EXPECT_TRUE(result) << resource << ": " << result.description() << " at byte " << result.offset;
        for (const pugi::xml_node node : document.document_element().children()) {
            // Comments between the entries are nodes too and must not count as entries.
            if (node.type() != pugi::node_element) continue;
            Entry entry{node.name(), {}};
            for (const pugi::xml_attribute attribute : node.attributes()) entry.texts[attribute.name()] = attribute.value();
            entries.push_back(entry);
        }
        return entries;
    }

    // Gives the distinct numbered placeholders: "{1} beats {0}, {0}" gives {0} and {1}. As a set
    // it lets a translation reorder or repeat them, but not drop or add one.
    static std::set<std::string> Placeholders(const std::string& text) {
        static const std::regex placeholder(R"(\{\d+\})");
        std::set<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
            found.insert(it->str());
        }
        return found;
    }

    // Every entry carries every language with a real text, keys are unique, the required keys
    // are there, and the table reads back through a text source unchanged in every language.
    void CheckTable(const std::string& resource, const std::vector<std::string>& required) {
        SCOPED_TRACE(resource);
        const std::vector<Entry> entries = ReadEntries(resource);
        ASSERT_FALSE(entries.empty());

        std::set<std::string> keys;
        for (const Entry& entry : entries) {
            SCOPED_TRACE(entry.key);
            EXPECT_TRUE(keys.insert(entry.key).second) << "duplicate entry";
            EXPECT_EQ(entry.texts.size(), LANGUAGES.size()) << "only the six language columns are expected";
            // Without an EN text the set is empty; the loop below then reports the missing column.
            const std::set<std::string> english = Placeholders(entry.texts.count("EN") ? entry.texts.at("EN") : "");
            for (const std::string& language : LANGUAGES) {
                SCOPED_TRACE(language);
                // Leaves the whole check at once, because at() on the next line would throw for an
                // absent language.
                ASSERT_TRUE(entry.texts.count(language));
                const std::string& text = entry.texts.at(language);
                // An empty text fails as well. The parameter is unsigned because isspace is
                // undefined for negative values, which the bytes of non-Latin text can be.
                EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](unsigned char c) { return !std::isspace(c); }));
                // The table hands texts out as markup: these would show as entities on a label.
                EXPECT_EQ(text.find_first_of("&<>"), std::string::npos) << text;
                EXPECT_EQ(Placeholders(text), english) << text;
            }
        }
        for (const std::string& key : required) EXPECT_TRUE(keys.count(key)) << "missing key " << key;

        for (const std::string& language : LANGUAGES) {
            SCOPED_TRACE(language);
            auto* source = engine::GameObject::Create(resource)->AddComponent<fidgo::DTextSource>();
            source->resource = resource;
            // With the runtime definition on, the device would overrule the language requested
            // below.
            source->runtimeLanguageDefinition = false;
            source->ChangeLanguage(language);
            EXPECT_EQ(source->LanguageCodes(), LANGUAGES);
            EXPECT_TRUE(source->ExtraKeys().empty());
            EXPECT_EQ(source->Language(), language);
            // An entry that the source skips, for example as a duplicate, would make this count
            // too small.
            EXPECT_EQ(source->KeysTotal(), static_cast<int>(entries.size()));
            for (const Entry& entry : entries) EXPECT_EQ(source->GetLocalText(entry.key), entry.texts.at(language));
        }
        // A sound table logs nothing, so an entry of any level is a failure.
        for (const auto& logged : Logs().Entries()) ADD_FAILURE() << "logged: " << logged.message;
    }
};

TEST_F(ShippedTablesTest, GameTableIsCompleteInEveryLanguage) {
    std::vector<std::string> required{"name_player", "video_failed", "video_skipped", "title_win", "title_lose",
                                      "message_not_enough_money", "nickname_placeholder", "loading"};
    // With these the list holds 8 + 30 + 4 = 42 required keys.
    for (int i = 1; i <= 30; ++i) required.push_back("name_" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) required.push_back("n_" + std::to_string(i));
    CheckTable("Localization", required);

    // Bots must be told apart on the scoreboard, and the player's default name is no bot's.
    std::map<std::string, std::string> byKey;
    // One flat map with keys such as "name_1/EN".
    for (const Entry& entry : ReadEntries("Localization")) {
        for (const auto& [language, text] : entry.texts) byKey[entry.key + "/" + language] = text;
    }
    for (const std::string& language : LANGUAGES) {
        // Reading an absent key gives an empty text, so several missing names would fall together
        // and lower the count below 31, which is the player plus 30 bots.
        std::set<std::string> names{byKey["name_player/" + language]};
        for (int i = 1; i <= 30; ++i) names.insert(byKey["name_" + std::to_string(i) + "/" + language]);
        EXPECT_EQ(names.size(), 31u) << language;
        // The table check only compares placeholders with the English text, so a title without {0}
        // in all languages would pass there.
        for (const char* key : {"title_win", "title_lose"}) {
            EXPECT_NE(byKey[std::string(key) + "/" + language].find("{0}"), std::string::npos) << key << " " << language;
        }
    }
}

TEST_F(ShippedTablesTest, ConsentTableIsCompleteInEveryLanguage) {
    CheckTable("PolicyLocalization", {"header_text", "main_text", "main_text_policy", "button_ok"});
}

}  // namespace fidgo_test
