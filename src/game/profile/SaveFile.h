#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/profile/GameData.h"
#include "game/profile/ProfileFieldReader.h"

namespace fidgo {

// The save file's format: the whole file is one line, the standard Base64 (RFC 4648, "="
// padding, no line breaks) of the UTF-8 bytes of the compact JSON text of a GameData, keys in
// member order.
class SaveFile {
public:
    // The file's content. Invalid UTF-8 in a string (a nickname as typed) is written as U+FFFD,
    // so the file is always valid.
    static std::string Encode(const GameData& data);
    // Nullopt when the text is not Base64, or its bytes are not a JSON object that
    // engine::JsonText accepts; the reason goes to `error` when given. One line break at the end
    // is allowed. The bytes are read as UTF-8 with every invalid sequence, and every escaped
    // surrogate without its pair, read as U+FFFD. Damaged members are repaired and told to
    // `problem` (an empty field: members the record does not read).
    static std::optional<GameData> Decode(std::string_view text, const ProfileFieldReader::ProblemSink& problem,
                                          std::string* error = nullptr);
};

}  // namespace fidgo
