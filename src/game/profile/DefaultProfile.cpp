#include "game/profile/DefaultProfile.h"

#include "game/core/ConfigAsset.h"

namespace fidgo {

std::shared_ptr<DefaultProfile> DefaultProfile::Load() { return ConfigAsset<DefaultProfile>::Load(ASSET_NAME); }

// The members are read as a save file reads them, but in game data every repair is an error.
bool DefaultProfile::Read(const engine::ConfigReader& reader, DefaultProfile& out) {
    const engine::ConfigReader profile = reader.Object("profileData");
    if (!profile.Json().is_object()) return false;
    out.profileData = GameData::FromJson(profile.Json(), [&profile](const std::string& field, const std::string& problem) {
        profile.Fail(field, problem);
    });
    return profile.Ok();
}

}  // namespace fidgo
