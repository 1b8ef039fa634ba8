/*
 * Gives tests a private copy of the data directory to edit. The constructor copies the current
 * directory, points the engine at the copy and drops what was loaded; the destructor reverses
 * this. Edits go through Write and Remove, which drop loaded data again so that the next load
 * reads the changed files.
 */
#include "support/ScratchData.h"

#include <cstdlib>
#include <fstream>

#include "engine/assets/Assets.h"
#include "game/bots/AIConfig.h"
#include "game/camera/CameraConfig.h"
#include "game/characters/CharactersConfig.h"
#include "game/characters/PlayerConfig.h"
#include "game/core/ConfigAsset.h"
#include "game/core/RuntimeConsoleConfig.h"
#include "game/match/ColorLevelInforationConfig.h"
#include "game/match/LevelsInforationConfig.h"
#include "game/profile/DefaultProfile.h"
#include "game/skins/SkinsConfig.h"

namespace testing_support {

ScratchData::ScratchData() : _previous(engine::Assets::DataDirectory()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "fidgo-data-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer.
    _base = ::mkdtemp(pattern.data());
    _root = _base / "data";
    std::filesystem::copy(_previous, _root, std::filesystem::copy_options::recursive);
    engine::Assets::SetDataDirectory(_root);
    ForgetLoadedData();
}

ScratchData::~ScratchData() {
    // The directory is switched back before the caches are dropped, so that a later load reads the
    // previous files.
    engine::Assets::SetDataDirectory(_previous);
    ForgetLoadedData();
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_base, ignored);
}

// Keeps the keys in file order. A missing file reads as empty input, which makes parse throw.
nlohmann::ordered_json ScratchData::Read(const std::string& path) const {
    std::ifstream in(_root / path);
    return nlohmann::ordered_json::parse(in);
}

void ScratchData::Write(const std::string& path, const nlohmann::ordered_json& json) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // caches are dropped. Folders are not created: the parent must exist.
    std::ofstream(_root / path, std::ios::binary | std::ios::trunc) << json.dump(2);
    ForgetLoadedData();
}

void ScratchData::Remove(const std::string& path) {
    std::filesystem::remove(_root / path);
    ForgetLoadedData();
}

// Each configuration type is unloaded by name; one that is not listed here would keep its old
// values after a change.
void ScratchData::ForgetLoadedData() {
    engine::Assets::ClearCache();
    fidgo::ConfigAsset<fidgo::AIConfig>::Unload();
    fidgo::ConfigAsset<fidgo::CameraConfig>::Unload();
    fidgo::ConfigAsset<fidgo::CharactersConfig>::Unload();
    fidgo::ConfigAsset<fidgo::ColorLevelInforationConfig>::Unload();
    fidgo::ConfigAsset<fidgo::DefaultProfile>::Unload();
    fidgo::ConfigAsset<fidgo::LevelsInforationConfig>::Unload();
    fidgo::ConfigAsset<fidgo::PlayerConfig>::Unload();
    fidgo::ConfigAsset<fidgo::RuntimeConsoleConfig>::Unload();
    fidgo::ConfigAsset<fidgo::SkinsConfig>::Unload();
}

}  // namespace testing_support
