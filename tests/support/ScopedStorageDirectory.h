#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/device/Preferences.h"
#include "engine/device/Storage.h"

namespace testing_support {

// Points Storage at a fresh, empty temporary directory for its lifetime, and back at the previous
// directory afterwards; the directory and everything in it are removed at the end.
class ScopedStorageDirectory {
public:
    ScopedStorageDirectory() : _previous(engine::Storage::Directory()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "fidgo-storage-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
        // Storage creates its directory on the first write: start from one that does not exist.
        _directory = _path / "data";
        engine::Storage::SetDirectory(_directory);
        engine::Preferences::Reload();
    }
    ~ScopedStorageDirectory() {
        engine::Storage::SetDirectory(_previous);
        engine::Preferences::Reload();
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    ScopedStorageDirectory(const ScopedStorageDirectory&) = delete;
    ScopedStorageDirectory& operator=(const ScopedStorageDirectory&) = delete;

    const std::filesystem::path& Directory() const { return _directory; }
    std::filesystem::path operator/(const std::string& name) const { return _directory / name; }

private:
    std::filesystem::path _previous;
    std::filesystem::path _path;
    std::filesystem::path _directory;
};

}  // namespace testing_support
