/*
 * Reads and writes UTF-8 at byte offsets. Decode is the strict part: it checks a whole sequence
 * before it moves the position, and Sanitize relies on that to copy good sequences and drop the
 * rest. Length and OffsetOf step with Next, which, like Previous, looks only at continuation bytes
 * and validates nothing, so text from outside goes through Sanitize before it is counted or
 * indexed.
 */
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

bool Utf8::Decode(std::string_view text, std::size_t& pos, char32_t& codePoint) {
    if (pos >= text.size()) return false;
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length;
    char32_t value;
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return false;
    }
    if (pos + length > text.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) return false;
        // Each continuation byte adds six bits. E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    // The minimum rejects overlong forms: C0 AF would give 0x2F, which is below 0x80 and belongs
    // in one byte.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    codePoint = value;
    pos += length;
    return true;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8::Sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        char32_t cp;
        if (Decode(text, pos, cp)) {
            out.append(text.substr(start, pos - start));
        } else {
            // Decode left pos unchanged, so the loop has to advance by itself. A step of one byte
            // lets a good sequence right after the bad byte still be found.
            ++pos;
        }
    }
    return out;
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos = Next(text, pos)) ++count;
    return count;
}

std::size_t Utf8::OffsetOf(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index && pos < text.size(); ++i) pos = Next(text, pos);
    return pos;
}

std::size_t Utf8::Next(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    // At least one byte is passed even when pos stands on a continuation byte, so the loops in
    // Length and OffsetOf end on malformed text too.
    ++pos;
    while (pos < text.size() && IsContinuation(static_cast<unsigned char>(text[pos]))) ++pos;
    return pos;
}

std::size_t Utf8::Previous(std::string_view text, std::size_t pos) {
    if (pos == 0) return 0;
    if (pos > text.size()) pos = text.size();
    --pos;
    while (pos > 0 && IsContinuation(static_cast<unsigned char>(text[pos]))) --pos;
    return pos;
}

}  // namespace engine
