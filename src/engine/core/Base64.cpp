/*
 * Turns bytes into Base64 text and back, three bytes to four characters, through a 24-bit group
 * held in a 32-bit integer. Encoding indexes the alphabet, and decoding indexes a reverse table
 * built from that same alphabet at compile time, so the two directions cannot disagree. Decoding
 * gives up at the first bad group and returns none of the bytes gathered so far.
 */
#include "engine/core/Base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t INVALID = -1;

constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> table{};
    // Entries start at 0, which is the value of 'A', so each must be marked invalid before the
    // alphabet is filled in.
    for (auto& entry : table) entry = INVALID;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> REVERSE = MakeReverse();

// Where char is signed, a byte above 127 would be a negative index without the cast.
int ValueOf(char c) { return REVERSE[static_cast<unsigned char>(c)]; }

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                    static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                    static_cast<unsigned char>(bytes[i + 2]);
        out += ALPHABET[group >> 18 & 63];
        out += ALPHABET[group >> 12 & 63];
        out += ALPHABET[group >> 6 & 63];
        out += ALPHABET[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One byte left over gives two characters and "==", two give three and "=": "M" (0x4D)
        // becomes "TQ==".
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += ALPHABET[group >> 18 & 63];
        out += ALPHABET[group >> 12 & 63];
        out += rest == 2 ? ALPHABET[group >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Counts 0, 1 or 2, and only in the last group; in earlier groups '=' is looked up like
        // any character and refused.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 3] == '=' && text[i + 2] == '=') : 0;
        std::uint32_t group = 0;
        for (int k = 0; k < 4 - padding; ++k) {
            const int value = ValueOf(text[i + k]);
            if (value == INVALID) return std::nullopt;
            group |= static_cast<std::uint32_t>(value) << (18 - 6 * k);
        }
        // A single "=" before a data character ("ab=c") is caught above: '=' is not in the alphabet.
        out += static_cast<char>(group >> 16 & 0xFF);
        if (padding == 2) {
            // Two characters carry 12 bits for one byte, and the spare four must be zero: "TQ=="
            // passes, while "TR==" gives 0x4D1000 and is refused.
            if ((group & 0xFFFF) != 0) return std::nullopt;
            continue;
        }
        out += static_cast<char>(group >> 8 & 0xFF);
        if (padding == 1) {
            if ((group & 0xFF) != 0) return std::nullopt;
            continue;
        }
        out += static_cast<char>(group & 0xFF);
    }
    return out;
}

}  // namespace engine
