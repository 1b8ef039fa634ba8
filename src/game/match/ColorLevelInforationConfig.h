#pragma once

#include <memory>
#include <vector>

#include "engine/assets/ConfigReader.h"
#include "game/match/ColorLevel.h"

namespace fidgo {

// The colour sets of the platforms and the palette of the nickname labels: the asset
// "ColorLevelInforationConfig". Both lists hold at least one entry.
class ColorLevelInforationConfig {
public:
    static constexpr const char* ASSET_NAME = "ColorLevelInforationConfig";

    const std::vector<ColorLevel>& ColorLevelData() const { return _colorLevelData; }
    const std::vector<engine::Color>& NickNameColors() const { return _nickNameColors; }

    // Copies of all colour sets in a random order; the asset itself is not changed.
    std::vector<ColorLevel> RandomColorLevel() const;

    static std::shared_ptr<ColorLevelInforationConfig> Load();
    static bool Read(const engine::ConfigReader& reader, ColorLevelInforationConfig& out);

    std::vector<ColorLevel> _colorLevelData;
    std::vector<engine::Color> _nickNameColors;
};

}  // namespace fidgo
