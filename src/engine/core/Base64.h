#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Base64 with the standard alphabet ("A-Z a-z 0-9 + /"), "=" padding to a whole group of four
// and no line breaks. Bytes travel in std::string and may include zero bytes.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);

    // Strict: refuses (nullopt) any character outside the alphabet (whitespace and line breaks
    // included), a length that is not a multiple of four, padding anywhere but at the end, and
    // padded groups whose unused low bits are not zero, so every text has exactly one meaning
    // and Encode(*Decode(text)) == text.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace engine
