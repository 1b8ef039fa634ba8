#pragma once

#include <filesystem>
#include <string>

namespace fidgo_app {

// Where the read-only game data is: --data, else FIDGO_DATA_DIR, else <bin>/../share/fidgo for
// an installed build, else the source tree's data/ for a build that was never installed.
std::filesystem::path FindDataDirectory(const std::string& option, const char* argv0);
// Where the data that the build makes (the sounds) is: FIDGO_GENERATED_DIR, else the build
// tree's for a game run from it; an installed game has it in its data directory, so this may
// name a directory that does not exist.
std::filesystem::path FindGeneratedDirectory();

}  // namespace fidgo_app
