/*
 * Loads an XML text table and answers lookups in one language. Init picks the language, reads the
 * asset and lets Parse split the first entry's attributes into language columns and extra key
 * columns, then store one text per entry. GetLocalText calls Init first, so the table loads on
 * first use, and then searches by single key, by compound key or by position. The dictionary keeps
 * the texts in a list, with two indexes holding positions in it.
 */
#include "game/localization/DTextSource.h"

#include <algorithm>
#include <optional>

#include <pugixml.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace fidgo {
namespace {

// An attribute's inner markup: the parsed value with the markup characters written back.
std::string InnerMarkup(const char* value) {
    std::string markup;
    // Quotes stay as they are; only the three characters listed are escaped, so the three
    // characters a<b come back as six.
    for (const char* c = value; *c != 0; ++c) {
        switch (*c) {
            case '&': markup += "&amp;"; break;
            case '<': markup += "&lt;"; break;
            case '>': markup += "&gt;"; break;
            default: markup += *c; break;
        }
    }
    return markup;
}

// Skips comments and other nodes that are not elements. Without an entry it returns a null node,
// whose attribute list is empty, so Parse then finds no columns.
pugi::xml_node FirstEntry(pugi::xml_node root) {
    for (pugi::xml_node node : root.children()) {
        if (node.type() == pugi::node_element) return node;
    }
    return {};
}

}  // namespace

DTextSource::Key::Key(std::string key) { _allKeys.push_back(std::move(key)); }

DTextSource::Key::Key(std::vector<std::string> keys) : _allKeys(std::move(keys)) {}

// This is 32-bit FNV-1a over the bytes. Unsigned arithmetic wraps on overflow, which the hash
// relies on.
std::uint32_t DTextSource::Key::StringHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::int32_t DTextSource::Key::GetHashCode() const {
    std::uint32_t hash = 19;
    // Multiplying before each addition makes the order of the parts count, so the parts a, b and
    // b, a normally hash differently.
    for (const std::string& part : _allKeys) hash = hash * 31u + StringHash(part);
    return static_cast<std::int32_t>(hash);
}

// Gives the form used in the missing-key message: the parts hello, one, two become "[hello], one,
// two".
std::string DTextSource::Key::ToString() const {
    if (_allKeys.empty()) return {};
    std::string text = "[" + _allKeys.front() + "]";
    for (std::size_t i = 1; i < _allKeys.size(); ++i) text += ", " + _allKeys[i];
    return text;
}

void DTextSource::Dictionary::Clear() {
    entries.clear();
    index.clear();
    singles.clear();
}

void DTextSource::Dictionary::Reserve(std::size_t count) {
    entries.reserve(count);
    index.reserve(count);
    singles.reserve(count);
}

bool DTextSource::Dictionary::Add(Key key, std::string text) {
    // The first entry with a key wins; a duplicate changes nothing and returns false.
    if (index.contains(key)) return false;
    // The size before the append is the new entry's position. The key is copied here and moved
    // only in the last step, after both indexes have used it.
    index.emplace(key, entries.size());
    if (key.Parts().size() == 1) singles.emplace(key.Parts().front(), entries.size());
    entries.emplace_back(std::move(key), std::move(text));
    return true;
}

// Searches one-part keys directly, without building a Key. An entry that also has extra parts is
// not found this way.
const std::string* DTextSource::Dictionary::Find(std::string_view singleKey) const {
    const auto found = singles.find(singleKey);
    return found == singles.end() ? nullptr : &entries[found->second].second;
}

const std::string* DTextSource::Dictionary::Find(const Key& key) const {
    const auto found = index.find(key);
    return found == index.end() ? nullptr : &entries[found->second].second;
}

DTextSource::DTextSource()
    : _SystemLanguagesToCodes{{engine::SystemLanguage::English, "EN"},  {engine::SystemLanguage::Russian, "RU"},
                              {engine::SystemLanguage::ChineseSimplified, "CN"}, {engine::SystemLanguage::Japanese, "JP"},
                              {engine::SystemLanguage::German, "DE"},   {engine::SystemLanguage::Portuguese, "PT"}} {}

std::string DTextSource::CodeOf(engine::SystemLanguage deviceLanguage) const {
    const auto found = _SystemLanguagesToCodes.find(deviceLanguage);
    // A device language outside the map gives an empty code, which the Offers checks replace with
    // the default.
    return found == _SystemLanguagesToCodes.end() ? std::string() : found->second;
}

// The comparison is exact: a column named "en" is no language code and becomes an extra key
// column.
bool DTextSource::IsLanguageCode(const std::string& code) const {
    return std::any_of(_SystemLanguagesToCodes.begin(), _SystemLanguagesToCodes.end(),
                       [&](const auto& pair) { return pair.second == code; });
}

bool DTextSource::Offers(const std::string& code) const {
    return std::find(languageCodes.begin(), languageCodes.end(), code) != languageCodes.end();
}

void DTextSource::Init(bool forced) {
    if (inited && !forced) return;
    if (runtimeLanguageDefinition) language = CodeOf(engine::Device::Language());
    // Emptied before loading, so a reload never mixes two tables and a failed one leaves no old
    // texts behind.
    dictionary.Clear();
    extraKeys.clear();
    languageCodes.clear();
    if (const std::optional<std::string> text = engine::Assets::LoadText(resource)) {
        Parse(*text);
    } else {
        engine::Log::Errorf("Text table \"{}\": the text asset is missing", resource);
    }
    // A table that could not be read offers no language: the default stands.
    if (!Offers(language)) language = DEFAULT_LANGUAGE_CODE;
    // Set even when the load failed, so a missing table is not read and reported again at each
    // lookup.
    inited = true;
}

void DTextSource::Parse(const std::string& text) {
    // The nodes are handles into this document and are valid only while it lives, so names and
    // texts are copied into strings below.
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) {
        engine::Log::Errorf("Text table \"{}\": {} at byte {}", resource, result.description(), result.offset);
        return;
    }
    const pugi::xml_node root = document.document_element();
    // The first entry alone defines the columns. With the attributes EN, RU and Form, the
    // languages are EN and RU and the extra key is Form; an attribute that appears only in later
    // entries is ignored.
    const pugi::xml_node first = FirstEntry(root);
    for (const pugi::xml_attribute attribute : first.attributes()) {
        (IsLanguageCode(attribute.name()) ? languageCodes : extraKeys).emplace_back(attribute.name());
    }
    // Entries are selected after the columns are known: the language must be one they offer.
    if (!Offers(language)) language = DEFAULT_LANGUAGE_CODE;

    std::vector<pugi::xml_node> selected;
    for (const pugi::xml_node node : root.children()) {
        // An entry lacking the language attribute is left out altogether. One that has it with an
        // empty value is kept and gets the default language's text below.
        if (node.type() == pugi::node_element && node.attribute(language.c_str())) selected.push_back(node);
    }
    dictionary.Reserve(selected.size());
    for (const pugi::xml_node node : selected) {
        // The key is the element name followed by the extra columns in their order: an entry hello
        // with Form "one" gets the parts hello, one.
        std::vector<std::string> parts{node.name()};
        bool complete = true;
        for (const std::string& column : extraKeys) {
            const pugi::xml_attribute value = node.attribute(column.c_str());
            if (!value) {
                engine::Log::Errorf("Text table \"{}\": entry \"{}\" has no \"{}\" attribute; skipped", resource,
                                    node.name(), column);
                complete = false;
                break;
            }
            parts.emplace_back(value.value());
        }
        if (!complete) continue;
        std::string entryText = InnerMarkup(node.attribute(language.c_str()).value());
        if (entryText.empty()) entryText = InnerMarkup(node.attribute(DEFAULT_LANGUAGE_CODE).value());
        if (!dictionary.Add(Key(std::move(parts)), std::move(entryText))) engine::Log::Warning(DUPLICATES_MESSAGE);
    }
}

void DTextSource::ChangeLanguage(const std::string& other) {
    language = other;
    inited = false;
    Init(false);
    // Checked against the columns just read: before the first load none are known yet, and a
    // first switch to an offered language is no unknown one.
    if (!Offers(other)) engine::Log::Warning(UNKNOWN_LANGUAGE_MESSAGE);
}

std::string DTextSource::Lookup(const std::string& singleKey) const {
    if (const std::string* text = dictionary.Find(std::string_view(singleKey))) return *text;
    // Both indexes are filled together, so this second search misses as well; it is taken for the
    // shared error report and the empty result.
    return Lookup(Key(singleKey));
}

std::string DTextSource::Lookup(const Key& key) const {
    if (const std::string* text = dictionary.Find(key)) return *text;
    // Labels look their keys up every time they are shown: one message per key is enough.
    std::string shown = key.ToString();
    // insert reports true only for a key not seen before, which limits the message to one per key
    // for the life of this object.
    if (_reportedMissing.insert(shown).second) engine::Log::Error(MISSING_KEY_MESSAGE + shown);
    return {};
}

std::string DTextSource::GetLocalText(const std::string& key, const std::vector<std::string>& moreKeys) {
    Init(false);
    if (moreKeys.empty()) return Lookup(key);
    // The extra parts must come in the order of the table's extra columns, since keys are compared
    // part by part.
    std::vector<std::string> parts{key};
    parts.insert(parts.end(), moreKeys.begin(), moreKeys.end());
    return Lookup(Key(std::move(parts)));
}

std::string DTextSource::GetLocalText(int index) {
    Init(false);
    // The position counts stored entries in table order, leaving out skipped ones and duplicates.
    // An index out of range gives an empty text without a message.
    if (index < 0 || index >= KeysTotal()) return {};
    return dictionary.entries[static_cast<std::size_t>(index)].second;
}

}  // namespace fidgo
