#pragma once

#include <string_view>

namespace engine {

// The device's language, as the operating system reports it.
enum class SystemLanguage {
    Unknown,
    English,
    Russian,
    ChineseSimplified,
    ChineseTraditional,
    Japanese,
    German,
    Portuguese,
    Korean,
    French,
    Spanish,
    Italian,
    Ukrainian,
    Turkish,
    Polish,
};

// Maps a language tag ("en", "ru-RU", "zh_CN", "pt_BR.UTF-8") or one of the game's codes
// ("EN", "RU", "CN", "JP", "DE", "PT", "KO") to a language; Unknown when it names none we know.
SystemLanguage ParseSystemLanguage(std::string_view tag);
const char* SystemLanguageName(SystemLanguage language);

}  // namespace engine
