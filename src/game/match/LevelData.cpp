#include "game/match/LevelData.h"

#include "engine/assets/Templates.h"
#include "game/bots/AIConfig.h"

namespace fidgo {

bool LevelData::Read(const engine::ConfigReader& reader, LevelData& out) {
    out._location = reader.String("_location");
    // Locations are registered from the data before the levels are read.
    if (!out._location.empty() && !engine::Templates::Exists(out._location)) {
        reader.Fail("_location", "no location named " + engine::ConfigReader::Quoted(out._location));
    }
    for (const std::string& name : reader.Strings("_aiConfigs")) {
        // Names an asset under data/config, nowhere else.
        const bool plain =
            !name.empty() && name.size() <= 64 && name.find_first_of(std::string_view("/\\.\0", 4)) == std::string::npos;
        auto config = plain ? AIConfig::Load(name) : nullptr;
        if (!config) {
            reader.Fail("_aiConfigs", "bot configuration " + engine::ConfigReader::Quoted(name) + " cannot be loaded");
            continue;
        }
        out._aiConfigs.push_back(std::move(config));
    }
    // Seconds, coins (a reward, even tripled, stays far below the money's cap) and seconds.
    out._timeLevel = static_cast<int>(reader.Int("_timeLevel", {1, 3600}));
    out._reward = static_cast<int>(reader.Int("_reward", {0, 1000000}));
    out._resetTimeFidgo = reader.Float("_resetTimeFidgo", out._resetTimeFidgo, {0.1, 60});
    if (out._aiConfigs.size() > 29) reader.Fail("_aiConfigs", "a match holds at most 29 bots");
    return reader.Ok();
}

}  // namespace fidgo
