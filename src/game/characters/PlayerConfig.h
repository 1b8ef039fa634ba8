#pragma once

#include <memory>

#include "game/characters/CharacterConfig.h"

namespace fidgo {

// The player's character settings: the asset "PlayerConfig".
class PlayerConfig : public CharacterConfig {
public:
    static constexpr const char* ASSET_NAME = "PlayerConfig";

    // The largest change of each horizontal velocity component in one physics step.
    float MaxVelocityChange() const { return _maxVelocityChange; }

    static std::shared_ptr<PlayerConfig> Load();
    static bool Read(const engine::ConfigReader& reader, PlayerConfig& out);

private:
    float _maxVelocityChange = 0;
};

}  // namespace fidgo
