#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/device/Preferences.h"
#include "engine/device/Storage.h"
#include "engine/sdk/Logbook.h"

namespace testing_support {

// Points Storage at a fresh, empty temporary directory for its lifetime, and back at the previous
// directory afterwards; the directory and everything in it are removed at the end. The analytics
// journal goes beside it, into a state folder that does not exist yet.
class ScopedStorageDirectory {
public:
    ScopedStorageDirectory() : _previous(engine::Storage::Directory()), _previousJournal(engine::Logbook::File()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "fidgo-storage-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
        // Storage creates its directory on the first write: start from one that does not exist.
        _directory = _path / "data";
        engine::Storage::SetDirectory(_directory);
        engine::Preferences::Reload();
        _journal = _path / "state" / "analytics.jsonl";
        engine::Logbook::SetFile(_journal);
    }
    ~ScopedStorageDirectory() {
        engine::Logbook::SetFile(_previousJournal);
        engine::Storage::SetDirectory(_previous);
        engine::Preferences::Reload();
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    ScopedStorageDirectory(const ScopedStorageDirectory&) = delete;
    ScopedStorageDirectory& operator=(const ScopedStorageDirectory&) = delete;

    const std::filesystem::path& Directory() const { return _directory; }
    const std::filesystem::path& Journal() const { return _journal; }
    // The temporary folder that holds both, removed at the end; free for a test's own files.
    const std::filesystem::path& Root() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _directory / name; }

private:
    std::filesystem::path _previous;
    std::filesystem::path _previousJournal;
    std::filesystem::path _path;
    std::filesystem::path _directory;
    std::filesystem::path _journal;
};

}  // namespace testing_support
