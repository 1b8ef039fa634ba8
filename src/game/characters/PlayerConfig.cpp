/*
 * Loads the player's settings by asset name, reading the shared character fields before the
 * player's own velocity limit; the reader's Ok() decides the result for both.
 */
#include "game/characters/PlayerConfig.h"

#include "game/core/ConfigAsset.h"

namespace fidgo {

std::shared_ptr<PlayerConfig> PlayerConfig::Load() { return ConfigAsset<PlayerConfig>::Load(ASSET_NAME); }

bool PlayerConfig::Read(const engine::ConfigReader& reader, PlayerConfig& out) {
    CharacterConfig::Read(reader, out);
    out._maxVelocityChange = reader.Float("_maxVelocityChange", {0.01, 100});
    return reader.Ok();
}

}  // namespace fidgo
