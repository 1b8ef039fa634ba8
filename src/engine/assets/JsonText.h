#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses JSON read from files (game data, the player's save) into a document that is safe to
// use. The document type copies, compares and writes itself recursively, and finds an object's
// members by a linear search, so a crafted file could overflow the stack or take minutes to
// read. Such files are refused while they are parsed, before anything of them is built:
//   - values nested deeper than MAX_DEPTH (the game's own files nest four deep at most);
//   - objects with more than MAX_MEMBERS members;
//   - text holding a zero byte, or bytes that are not UTF-8 inside a string.
class JsonText {
public:
    static constexpr int MAX_DEPTH = 32;
    static constexpr std::size_t MAX_MEMBERS = 4096;

    // The document; nullopt when the text is refused, with the reason in `error` (when given):
    // "not valid JSON (...)", "nested deeper than 32 levels", ...
    static std::optional<nlohmann::ordered_json> Parse(std::string_view text, std::string* error = nullptr);

    // A value as a message may show it: numbers, true, false and null as they are written;
    // strings, arrays and objects by their type and size ("a string of 12 bytes"), so that no
    // message ever holds a whole document.
    static std::string Describe(const nlohmann::ordered_json& value);
};

}  // namespace engine
