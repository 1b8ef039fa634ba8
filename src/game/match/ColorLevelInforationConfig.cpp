/*
 * Reads the colour sets and the nickname palette from their asset and hands the sets out shuffled.
 * Shuffling works on a copy, so the loaded order stays as the asset gives it.
 */
#include "game/match/ColorLevelInforationConfig.h"

#include "game/core/ConfigAsset.h"
#include "game/skins/UtilityDG.h"

namespace fidgo {

std::vector<ColorLevel> ColorLevelInforationConfig::RandomColorLevel() const {
    std::vector<ColorLevel> copies = _colorLevelData;
    UtilityDG::Shuffle(copies);
    return copies;
}

std::shared_ptr<ColorLevelInforationConfig> ColorLevelInforationConfig::Load() {
    return ConfigAsset<ColorLevelInforationConfig>::Load(ASSET_NAME);
}

bool ColorLevelInforationConfig::Read(const engine::ConfigReader& reader, ColorLevelInforationConfig& out) {
    for (const auto& set : reader.Objects("_colorLevelData")) {
        out._colorLevelData.emplace_back(set.ColorValue("_mainColor"), set.ColorValue("_fidgoColor"));
    }
    out._nickNameColors = reader.Colors("_nickNameColors");
    // Both lists are checked before returning, so a single read can report both as empty.
    if (out._colorLevelData.empty()) reader.Fail("_colorLevelData", "needs at least one colour set");
    if (out._nickNameColors.empty()) reader.Fail("_nickNameColors", "needs at least one colour");
    return reader.Ok();
}

}  // namespace fidgo
