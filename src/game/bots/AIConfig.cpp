#include "game/bots/AIConfig.h"

#include "game/core/ConfigAsset.h"

namespace fidgo {

std::shared_ptr<AIConfig> AIConfig::Load(const std::string& name) { return ConfigAsset<AIConfig>::Load(name); }

bool AIConfig::Read(const engine::ConfigReader& reader, AIConfig& out) {
    CharacterConfig::Read(reader, out);
    out._radiusAttack = reader.Float("_radiusAttack", out._radiusAttack);
    out._changeAttack = reader.Float("_changeAttack", out._changeAttack);
    out._changeMove = reader.Float("_changeMove", out._changeMove);
    out._timeMove = reader.Float("_timeMove", out._timeMove);
    if (out._changeMove < 0 || out._changeMove > 1) reader.Fail("_changeMove", "must lie in 0..1");
    if (out._changeAttack < 0 || out._changeAttack > 1) reader.Fail("_changeAttack", "must lie in 0..1");
    return reader.Ok();
}

}  // namespace fidgo
