/*
 * Points the assets at a temporary copy of the data directory, whose first level has a chosen time
 * and no AI configs, until the object is destroyed.
 */
#include "ShortLevelData.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "game/core/ConfigAsset.h"
#include "game/match/LevelsInforationConfig.h"

namespace app_test {

ShortLevelData::ShortLevelData(int seconds) {
    _previous = engine::Assets::DataDirectory();
    _root = std::filesystem::temp_directory_path() / ("fidgo-short-level-" + std::to_string(::getpid()));
    // Files left under the same process id would make the recursive copy fail.
    std::filesystem::remove_all(_root);
    std::filesystem::copy(_previous, _root, std::filesystem::copy_options::recursive);
    const auto path = _root / "config" / "LevelsInforationConfig.json";
    auto levels = nlohmann::ordered_json::parse(*engine::Assets::ReadFile(path));
    levels["_levelData"][0]["_timeLevel"] = seconds;
    levels["_levelData"][0]["_aiConfigs"] = nlohmann::ordered_json::array();
    // The temporary stream closes with this statement, so the file is complete before Use switches
    // to it.
    std::ofstream(path, std::ios::trunc) << levels.dump(2);
    Use(_root);
}

ShortLevelData::~ShortLevelData() {
    Use(_previous);
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
}

void ShortLevelData::Use(const std::filesystem::path& directory) {
    engine::Assets::SetDataDirectory(directory);
    engine::Assets::ClearCache();
    fidgo::ConfigAsset<fidgo::LevelsInforationConfig>::Unload();
}

}  // namespace app_test
