/*
 * Fills a bot's settings from a config reader, the shared character settings first and then four
 * values of its own.
 */
#include "game/bots/AIConfig.h"

#include "game/core/ConfigAsset.h"

namespace fidgo {

std::shared_ptr<AIConfig> AIConfig::Load(const std::string& name) { return ConfigAsset<AIConfig>::Load(name); }

bool AIConfig::Read(const engine::ConfigReader& reader, AIConfig& out) {
    CharacterConfig::Read(reader, out);
    // The field's present value goes in beside its bounds, so a fresh object offers its header
    // default, here 3 within 0 to 50.
    out._radiusAttack = reader.Float("_radiusAttack", out._radiusAttack, {0, 50});
    out._changeAttack = reader.Float("_changeAttack", out._changeAttack, {0, 1});
    out._changeMove = reader.Float("_changeMove", out._changeMove, {0, 1});
    out._timeMove = reader.Float("_timeMove", out._timeMove, {0.05, 3600});
    return reader.Ok();
}

}  // namespace fidgo
