#pragma once

#include <cstdint>

namespace fidgo {

// A skin's identity in the catalogue and in the profile; the codes are the save file's.
enum class TypeSkinEnum : int {
    Skin_1 = 0,
    Skin_2 = 1,
    Skin_3 = 2,
    Skin_4 = 3,
    Skin_5 = 4,
    Skin_6 = 5,
    Skin_7 = 6,
    Skin_8 = 7,
    Skin_9 = 8,
};

constexpr int TYPE_SKIN_COUNT = 9;

// True when `code` names a skin (data and save files carry skins as integers).
constexpr bool IsTypeSkinCode(std::int64_t code) { return code >= 0 && code < TYPE_SKIN_COUNT; }

}  // namespace fidgo
