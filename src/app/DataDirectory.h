#pragma once

#include <filesystem>
#include <string>

namespace fidgo_app {

// Where the read-only game data is: --data, else FIDGO_DATA_DIR, else <bin>/../share/fidgo for
// an installed build, else the source tree's data/ for a build that was never installed.
std::filesystem::path FindDataDirectory(const std::string& option, const char* argv0);

}  // namespace fidgo_app
