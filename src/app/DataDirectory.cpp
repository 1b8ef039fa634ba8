/*
 * Resolves the game's two data directories by trying candidates in order and returning the first
 * that applies, without creating any.
 */
#include "app/DataDirectory.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace fidgo_app {
namespace {

bool IsDataDirectory(const std::filesystem::path& path) {
    // With an error code, an unreadable path counts as no data directory instead of throwing.
    std::error_code ec;
    return std::filesystem::is_directory(path / "config", ec);
}

std::filesystem::path ExecutableDirectory(const char* argv0) {
    std::error_code ec;
    // The link names the running binary even when it was started through PATH, where argv0 may
    // hold no directory.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return std::filesystem::absolute(argv0 ? argv0 : ".", ec).parent_path();
}

}  // namespace

std::filesystem::path FindDataDirectory(const std::string& option, const char* argv0) {
    // An explicit choice is returned unchecked: a wrong path is not replaced by a later candidate.
    if (!option.empty()) return option;
    if (const char* env = std::getenv("FIDGO_DATA_DIR"); env && *env) return env;
    const auto bin = ExecutableDirectory(argv0);
    if (IsDataDirectory(bin / ".." / "share" / "fidgo")) return bin / ".." / "share" / "fidgo";
    if (IsDataDirectory(FIDGO_SOURCE_DATA_DIR)) return FIDGO_SOURCE_DATA_DIR;
    return "data";
}

std::filesystem::path FindGeneratedDirectory() {
    if (const char* env = std::getenv("FIDGO_GENERATED_DIR"); env && *env) return env;
    return FIDGO_BUILD_GENERATED_DIR;
}

}  // namespace fidgo_app
