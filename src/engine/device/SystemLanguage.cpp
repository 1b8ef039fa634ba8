/*
 * Turns a language tag into a SystemLanguage value, and such a value into a fixed English name.
 * Parsing lowers the tag, cuts off its encoding and modifier, and compares the part before the
 * first underscore; the region matters only for Chinese. The two functions share no state and can
 * be called in any order.
 */
#include "engine/device/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

SystemLanguage ParseSystemLanguage(std::string_view tag) {
    std::string t(tag);
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Strip encoding and modifiers: "pt_br.utf-8@euro" -> "pt_br".
    t = t.substr(0, t.find_first_of(".@"));
    // With one separator, "zh-TW" and "zh_TW" both split into "zh" and "tw".
    std::replace(t.begin(), t.end(), '-', '_');
    const std::string language = t.substr(0, t.find('_'));
    // Without the npos check, npos + 1 would wrap to 0 and a bare "pt" would become its own
    // region.
    const std::string region = t.find('_') == std::string::npos ? "" : t.substr(t.find('_') + 1);

    if (language == "en") return SystemLanguage::English;
    if (language == "ru") return SystemLanguage::Russian;
    if (language == "cn") return SystemLanguage::ChineseSimplified;
    if (language == "zh") {
        // So "zh_HK" is Traditional, while "zh" alone or "zh_CN" falls through to Simplified.
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant") return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    if (language == "ja" || language == "jp") return SystemLanguage::Japanese;
    if (language == "de") return SystemLanguage::German;
    if (language == "pt") return SystemLanguage::Portuguese;
    if (language == "ko" || language == "kr") return SystemLanguage::Korean;
    if (language == "fr") return SystemLanguage::French;
    if (language == "es") return SystemLanguage::Spanish;
    if (language == "it") return SystemLanguage::Italian;
    if (language == "uk" || language == "ua") return SystemLanguage::Ukrainian;
    if (language == "tr") return SystemLanguage::Turkish;
    if (language == "pl") return SystemLanguage::Polish;
    return SystemLanguage::Unknown;
}

const char* SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English: return "English";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::German: return "German";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::French: return "French";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Ukrainian: return "Ukrainian";
        case SystemLanguage::Turkish: return "Turkish";
        case SystemLanguage::Polish: return "Polish";
        // Leaves the switch for the return below, which also answers for a value outside the enum.
        case SystemLanguage::Unknown: break;
    }
    return "Unknown";
}

}  // namespace engine
