#pragma once

#include <memory>

#include "engine/assets/ConfigReader.h"
#include "game/profile/GameData.h"

namespace fidgo {

// The configuration asset "DefaultProfile": the profile a new player starts with.
class DefaultProfile {
public:
    static constexpr const char* ASSET_NAME = "DefaultProfile";

    GameData profileData;

    // The shared record of the asset; null (logged with the file and the field) when it is missing
    // or any member of it is damaged.
    static std::shared_ptr<DefaultProfile> Load();
    static bool Read(const engine::ConfigReader& reader, DefaultProfile& out);
};

}  // namespace fidgo
