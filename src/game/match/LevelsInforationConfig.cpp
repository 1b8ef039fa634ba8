/*
 * Loads the level list through ConfigAsset and reads its entries in file order.
 */
#include "game/match/LevelsInforationConfig.h"

#include "game/core/ConfigAsset.h"

namespace fidgo {

std::shared_ptr<LevelsInforationConfig> LevelsInforationConfig::Load() {
    return ConfigAsset<LevelsInforationConfig>::Load(ASSET_NAME);
}

bool LevelsInforationConfig::Read(const engine::ConfigReader& reader, LevelsInforationConfig& out) {
    for (const auto& level : reader.Objects("_levelData")) {
        LevelData data;
        LevelData::Read(level, data);
        out._levelData.push_back(std::move(data));
    }
    // LevelController::Init clamps its index to 0..count - 1 and then reads that entry, which
    // needs at least one level.
    if (out._levelData.empty()) reader.Fail("_levelData", "needs at least one level");
    return reader.Ok();
}

}  // namespace fidgo
