/*
 * Turns written line break marks into real ones and puts text into sentence case. Case is mapped
 * code point by code point with fixed offsets, so no locale plays a part, and characters outside
 * the listed ranges pass unchanged.
 */
#include "game/ui/framework/Extensions.h"

#include "engine/ui/Utf8.h"

namespace fidgo {
namespace {

char32_t ToLower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;     // Latin-1, without the sign ×
    if (c >= 0x410 && c <= 0x42F) return c + 32;                // А..Я
    // This block lies 80 below its small letters: Ё (0x401) becomes ё (0x451).
    if (c >= 0x400 && c <= 0x40F) return c + 80;                // Ѐ..Џ
    return c;
}

char32_t ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // The range stops before ÿ (0xFF), as 32 less would give ß.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;     // without the sign ÷
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

}  // namespace

std::string Extensions::ParceOnNewLine(const std::string& str) {
    std::string out;
    out.reserve(str.size());
    for (std::size_t i = 0; i < str.size(); ++i) {
        // The length test lets a backslash at the very end through as plain text.
        if (str[i] == '\\' && i + 1 < str.size() && str[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += str[i];
        }
    }
    return out;
}

std::string Extensions::ToLowerFirstUp(const std::string& str) {
    const std::string clean = engine::Utf8::Sanitize(str);
    std::string out;
    out.reserve(clean.size());
    std::size_t pos = 0;
    char32_t c = 0;
    bool first = true;
    while (engine::Utf8::Decode(clean, pos, c)) {
        // Only the first code point is raised: "ПРИВЕТ МИР" gives "Привет мир". A leading space or
        // digit uses up that turn.
        engine::Utf8::Append(out, first ? ToUpper(ToLower(c)) : ToLower(c));
        first = false;
    }
    return out;
}

}  // namespace fidgo
