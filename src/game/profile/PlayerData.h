#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/profile/ProfileFieldReader.h"
#include "game/profile/TypeSkinEnum.h"

namespace fidgo {

// The player's progress, part of the profile record. Members in the order of the save file.
class PlayerData {
public:
    // Money stays below this, the largest 32-bit value, although the field has 64 bits.
    static constexpr std::int64_t MAX_MONEY = 2147483647;
    // The characters of a name that the nickname field takes unless the screens' data says
    // otherwise (ScreensConfig::NicknameLimit, at most MAX_NICK_NAME_LIMIT), and that the
    // labels and the scoreboard show of any name: a longer one, from an old save or the text
    // table, is shown cut with an ellipsis. The stored nickname stays as typed.
    static constexpr int NICK_NAME_LIMIT = 16;
    static constexpr int MAX_NICK_NAME_LIMIT = 64;
    // Dropped entries of UnlockSkins reported one by one; the rest in one line.
    static constexpr std::size_t MAX_TOLD_DROPS = 8;

    std::int64_t Money = 0;
    // Zero-based index of the level to play next.
    std::int32_t IdLastLevel = 0;
    // As typed; empty means the localised default name is shown.
    std::string NickName;
    TypeSkinEnum CurrentTypeSkin = TypeSkinEnum::Skin_1;
    // Owned skins, no duplicates; a new record owns its current skin.
    std::vector<TypeSkinEnum> UnlockSkins{TypeSkinEnum::Skin_1};

    bool Owns(TypeSkinEnum skin) const;

    nlohmann::ordered_json ToJson() const;
    // Members missing from `reader`'s object keep the defaults of a new record. Damaged members
    // are repaired and reported: money clamped into 0..MAX_MONEY, the level to 0 or more, unknown
    // and repeated skins dropped, an unknown current skin replaced by Skin_1; the current skin is
    // always among the owned ones afterwards.
    static PlayerData FromJson(const ProfileFieldReader& reader);

    bool operator==(const PlayerData&) const = default;
};

}  // namespace fidgo
