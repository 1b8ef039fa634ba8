#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/device/SystemLanguage.h"

namespace fidgo {

// A text table loaded for one language, answering lookups by key.
//
// The table is an XML text asset: the root's child elements are the entries, named by their
// keys. The attributes of the first entry define the columns: each language code (EN RU CN JP
// DE PT) is a language column, every other attribute an extra key column whose values are
// appended to the entry's key. A text is the attribute's inner markup: its value with "&", "<"
// and ">" written as entities. Only entries carrying the current language are read; an empty
// text falls back to the entry's EN text; the first of two entries with the same key wins.
//
// Loading is lazy and synchronous (inside the first lookup), once per language.
class DTextSource : public engine::Component {
public:
    // The key of an entry: its element name followed by its extra key values.
    class Key {
    public:
        Key() = default;
        explicit Key(std::string key);
        explicit Key(std::vector<std::string> keys);

        const std::vector<std::string>& Parts() const { return _allKeys; }
        // Starts at 19; per part, hash * 31 + StringHash(part), wrapping at 32 bits.
        std::int32_t GetHashCode() const;
        // "" for no parts, otherwise "[first], second, third".
        std::string ToString() const;

        // FNV-1a over the UTF-8 bytes: stable across runs and platforms.
        static std::uint32_t StringHash(std::string_view text);

        friend bool operator==(const Key& a, const Key& b) { return a._allKeys == b._allKeys; }

        struct Hasher {
            std::size_t operator()(const Key& key) const { return static_cast<std::uint32_t>(key.GetHashCode()); }
        };

    private:
        std::vector<std::string> _allKeys;
    };

    static constexpr const char* DEFAULT_LANGUAGE_CODE = "EN";
    static constexpr const char* MISSING_KEY_MESSAGE = "Не найден ключ локализации: ";
    static constexpr const char* DUPLICATES_MESSAGE = "В словаре локализации есть дубликаты! Они будут пропущены.";
    static constexpr const char* UNKNOWN_LANGUAGE_MESSAGE =
        "Язык сменён на неизвестый, будет использован язык по умолчанию.";

    DTextSource();

    // Name of the text asset holding the table (engine::Assets::LoadText).
    std::string resource;
    // Derive the language from the device at every load.
    bool runtimeLanguageDefinition = true;

    // Loads the table; does nothing when it is loaded already and `forced` is false. A missing or
    // unreadable asset is logged and leaves the table empty (every lookup then misses).
    void Init(bool forced);
    // Switches to `other` and reloads. With runtimeLanguageDefinition set the reload takes the
    // device language again; otherwise a code the table lacks falls back to EN (and is reported).
    void ChangeLanguage(const std::string& other);

    // The text of `key`, or of `key` followed by `moreKeys`; "" when missing, with an error the
    // first time the key is missed.
    std::string GetLocalText(const std::string& key, const std::vector<std::string>& moreKeys = {});
    // The text at `index` in table order; "" when out of range.
    std::string GetLocalText(int index);
    // Entries loaded for the current language; 0 before the first load.
    int KeysTotal() const { return static_cast<int>(dictionary.Size()); }

    // The current language code (as of the last load, or as set by ChangeLanguage).
    const std::string& Language() const { return language; }
    const std::vector<std::string>& LanguageCodes() const { return languageCodes; }
    const std::vector<std::string>& ExtraKeys() const { return extraKeys; }
    bool IsInited() const { return inited; }

    // The code of a device language; "" when the game has no texts for it.
    std::string CodeOf(engine::SystemLanguage deviceLanguage) const;

protected:
    // The loaded texts in table order, with a hash index over their keys.
    struct Dictionary {
        std::vector<std::pair<Key, std::string>> entries;
        std::unordered_map<Key, std::size_t, Key::Hasher> index;
        // The single-part keys again, by their only part: the common lookup builds no Key.
        struct TextHash {
            using is_transparent = void;
            std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
        };
        std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> singles;

        std::size_t Size() const { return entries.size(); }
        void Clear();
        void Reserve(std::size_t count);
        // False when the key is present already.
        bool Add(Key key, std::string text);
        const std::string* Find(const Key& key) const;
        const std::string* Find(std::string_view singleKey) const;
    };

    const std::map<engine::SystemLanguage, std::string> _SystemLanguagesToCodes;
    Dictionary dictionary;
    std::vector<std::string> extraKeys;
    std::vector<std::string> languageCodes;
    std::string language;
    bool inited = false;

private:
    bool IsLanguageCode(const std::string& code) const;
    bool Offers(const std::string& code) const;
    std::string Lookup(const Key& key) const;
    std::string Lookup(const std::string& singleKey) const;
    // Parses the asset's text into the columns and the dictionary.
    void Parse(const std::string& text);

    // The keys already reported missing, as Key::ToString writes them.
    mutable std::unordered_set<std::string> _reportedMissing;
};

}  // namespace fidgo
