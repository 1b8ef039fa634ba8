/*
 * Holds the list of levels that a match picks from, filled by Read from the config asset.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/ConfigReader.h"
#include "game/match/LevelData.h"

namespace fidgo {

// The levels in play order: the asset "LevelsInforationConfig".
class LevelsInforationConfig {
public:
    static constexpr const char* ASSET_NAME = "LevelsInforationConfig";

    // LevelController indexes this list, so the order of the entries decides which level an index
    // means.
    const std::vector<LevelData>& Levels() const { return _levelData; }

    static std::shared_ptr<LevelsInforationConfig> Load();
    static bool Read(const engine::ConfigReader& reader, LevelsInforationConfig& out);

    std::vector<LevelData> _levelData;
};

}  // namespace fidgo
