/*
 * Builds the shared fuzzing environment on the first call to Get, in a fixed order: log and data
 * directory, then scratch storage, then the engine with its empty world loaded.
 */
#include "FuzzWorld.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/device/Storage.h"

namespace fuzz {

FuzzWorld& FuzzWorld::Get() {
    static FuzzWorld world;
    return world;
}

FuzzWorld::FuzzWorld() {
    engine::Log::SetConsole(false);
    const char* data = std::getenv("FIDGO_DATA_DIR");
    // An empty FIDGO_DATA_DIR counts as unset and falls back to the compiled-in directory.
    engine::Assets::SetDataDirectory(data != nullptr && *data != 0 ? data : FIDGO_SOURCE_DATA_DIR);
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm"
                                                                                      : std::filesystem::temp_directory_path();
    std::string pattern = (base / "fidgo-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    _scratch = pattern;
    engine::Storage::SetDirectory(_scratch / "profile");
    _engine = std::make_unique<engine::Engine>();
    _engine->RegisterWorld("fuzz", [] {});
    _engine->LoadWorldNow("fuzz");
    // The scratch directory goes with the process, however it ends.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(Get()._scratch, ignored);
    });
}

}  // namespace fuzz
