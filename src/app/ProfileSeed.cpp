/*
 * Changes the level in the saved profile before a run. SetLevel finds the save file's name through
 * the start-up config, decodes the existing save or builds a starting one, sets the level and
 * writes the whole profile back. Apart from the level, the decoded data is encoded again as it was
 * read.
 */
#include "app/ProfileSeed.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/Storage.h"
#include "game/core/ManagersCreator.h"
#include "game/profile/DataManager.h"
#include "game/profile/DefaultProfile.h"
#include "game/profile/SaveFile.h"

namespace fidgo_app {
namespace {

// The profile's name as the start-up data gives it.
std::string ProfileName() {
    const char* asset = fidgo::ManagersCreator::ASSET_NAME;
    auto json = engine::Assets::LoadConfig(asset);
    // Without a readable config the default name is used, as it is when the config has no usable
    // "profileName".
    if (!json) return fidgo::DataManager::DEFAULT_PROFILE_NAME;
    const engine::ConfigReader reader(*json, engine::Assets::ConfigPath(asset).string());
    return reader.String("profileName", fidgo::DataManager::DEFAULT_PROFILE_NAME);
}

}  // namespace

bool ProfileSeed::SetLevel(int level) {
    const std::string file = ProfileName() + ".json";
    std::optional<fidgo::GameData> data;
    if (engine::Storage::Exists(file)) {
        if (auto text = engine::Storage::Read(file)) data = fidgo::SaveFile::Decode(*text, [](const std::string&, const std::string&) {});
        // An existing save that cannot be read or decoded stops here, before the write, so it is
        // not replaced by a fresh profile.
        if (!data) {
            engine::Log::Errorf("{}: the save file cannot be read; the level is not set", file);
            return false;
        }
    } else {
        const auto starting = fidgo::DefaultProfile::Load();
        // Without a starting profile, a default-constructed GameData takes its place.
        data = starting ? starting->profileData : fidgo::GameData();
        if (engine::Device::Language() == engine::SystemLanguage::Russian) data->TypeLanguage = fidgo::TypeLanguageEnum::Russian;
    }
    data->PlayerData.IdLastLevel = level;
    if (!engine::Storage::Write(file, fidgo::SaveFile::Encode(*data))) {
        engine::Log::Errorf("{}: the level could not be written", file);
        return false;
    }
    return true;
}

}  // namespace fidgo_app
