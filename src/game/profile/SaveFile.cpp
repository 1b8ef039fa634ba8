/*
 * Packs a profile into the text of a save file and unpacks it again. Encoding goes from record to
 * compact JSON to Base64. Decoding runs the other way with a repair pass between Base64 and the
 * JSON parser, which replaces broken text and counts the replacements. Failures of the container
 * end in nullopt and a reason, while damage inside the record is repaired and reported, so a
 * partly damaged save still loads.
 */
#include "game/profile/SaveFile.h"

#include <optional>

#include "engine/assets/JsonText.h"
#include "engine/core/Base64.h"
#include "engine/ui/Utf8.h"

namespace fidgo {
namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";
constexpr std::string_view ESCAPED_REPLACEMENT = "\\ufffd";

// The UTF-16 unit of the four hex digits at `pos`, if they are four hex digits.
std::optional<char32_t> HexUnit(std::string_view text, std::size_t pos) {
    // Escapes cut off by the end of the text are rejected here, before any digit is read.
    if (pos + 4 > text.size()) return std::nullopt;
    char32_t unit = 0;
    for (std::size_t i = pos; i < pos + 4; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9' ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return std::nullopt;
        // Each digit shifts the earlier ones by four bits, so "d83d" yields 0xD83D, a high
        // surrogate.
        unit = unit * 16 + static_cast<char32_t>(digit);
    }
    return unit;
}

// UTF-16 writes a code point above U+FFFF as a high unit followed by a low one; either alone
// stands for no character.
bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The JSON text with every byte that does not belong to a UTF-8 sequence, and every escaped
// surrogate without its other half ("\ud800"), replaced by U+FFFD; `replaced` counts them.
// Backslashes are taken as escapes wherever they stand: outside a string the text is no JSON
// anyway.
std::string ReplaceInvalidText(std::string_view json, int& replaced) {
    std::string out;
    out.reserve(json.size());
    std::size_t pos = 0;
    while (pos < json.size()) {
        const auto byte = static_cast<unsigned char>(json[pos]);
        // A backslash as the very last byte has nothing to escape and falls through to the plain
        // decoding below.
        if (byte == '\\' && pos + 1 < json.size()) {
            if (json[pos + 1] == 'u') {
                const auto unit = HexUnit(json, pos + 2);
                if (unit && IsHighSurrogate(*unit)) {
                    // The first HexUnit succeeded, so pos + 6 is at most the text's size and
                    // substr cannot throw; at the very end it returns an empty view.
                    const auto next = json.substr(pos + 6, 2) == "\\u" ? HexUnit(json, pos + 8) : std::nullopt;
                    if (next && IsLowSurrogate(*next)) {
                        out.append(json.substr(pos, 12));
                        pos += 12;
                        continue;
                    }
                }
                if (unit && (IsHighSurrogate(*unit) || IsLowSurrogate(*unit))) {
                    out.append(ESCAPED_REPLACEMENT);
                    pos += 6;
                    ++replaced;
                    continue;
                }
            }
            out.append(json.substr(pos, 2));
            pos += 2;
            continue;
        }
        const std::size_t start = pos;
        char32_t codePoint = 0;
        if (engine::Utf8::Decode(json, pos, codePoint)) {
            out.append(json.substr(start, pos - start));
        } else {
            out.append(REPLACEMENT);
            ++pos;
            ++replaced;
        }
    }
    return out;
}

}  // namespace

std::string SaveFile::Encode(const GameData& data) {
    // The replace handler matters: by default dump throws on invalid UTF-8, and a nickname may
    // contain some.
    return engine::Base64::Encode(data.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::optional<GameData> SaveFile::Decode(std::string_view text, const ProfileFieldReader::ProblemSink& problem,
                                         std::string* error) {
    // The line feed goes first and the carriage return second, so "\r\n" is removed as one break.
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    const auto bytes = engine::Base64::Decode(text);
    if (!bytes) {
        if (error != nullptr) *error = "not Base64";
        return std::nullopt;
    }
    int replaced = 0;
    // The repair comes before parsing so that a bad byte in a nickname does not cost the player
    // the whole save.
    const auto json = engine::JsonText::Parse(ReplaceInvalidText(*bytes, replaced), error);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        if (error != nullptr) *error = "not a JSON object";
        return std::nullopt;
    }
    GameData data = GameData::FromJson(*json, problem);
    if (replaced > 0 && problem) {
        // Only the strings of the record can hold the replacements it uses.
        bool told = false;
        // After parsing, raw and escaped replacements are both the same three bytes in the
        // strings, so one search finds either.
        for (const auto& [field, value] : {std::pair<const char*, const std::string*>{"Version", &data.Version},
                                           {"PlayerData.NickName", &data.PlayerData.NickName}}) {
            if (value->find(REPLACEMENT) == std::string::npos) continue;
            problem(field, "held bytes that are not UTF-8; they read as U+FFFD");
            told = true;
        }
        // The count covers the whole text, so if neither string shows a replacement, it was made
        // elsewhere and is reported without a field.
        if (!told) problem("", "members the profile does not use held bytes that are not UTF-8");
    }
    return data;
}

}  // namespace fidgo
