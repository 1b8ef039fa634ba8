#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 text handling for labels and text input. Positions are byte offsets; every function
// that moves a position keeps it on a code point boundary. Malformed input (stray continuation
// bytes, overlong forms, surrogates, values past U+10FFFF, cut sequences) is never passed on.
class Utf8 {
public:
    // Decodes the code point at `pos` and moves `pos` past it. False (pos unchanged) at the end
    // or on a malformed sequence.
    static bool Decode(std::string_view text, std::size_t& pos, char32_t& codePoint);
    static void Append(std::string& out, char32_t codePoint);

    // The well-formed code points of `text`, malformed bytes dropped.
    static std::string Sanitize(std::string_view text);
    // Number of code points of well-formed text.
    static std::size_t Length(std::string_view text);
    // Byte offset of code point `index` (the end when past it).
    static std::size_t OffsetOf(std::string_view text, std::size_t index);
    // Boundaries next to `pos` in well-formed text.
    static std::size_t Next(std::string_view text, std::size_t pos);
    static std::size_t Previous(std::string_view text, std::size_t pos);
};

}  // namespace engine
