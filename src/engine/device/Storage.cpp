#include "engine/device/Storage.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/device/AtomicFile.h"

namespace engine {
namespace {

constexpr const char* APPLICATION_FOLDER = "fidgo";

struct StorageState {
    std::optional<std::filesystem::path> directory;
};

StorageState& State() {
    static StorageState state;
    return state;
}

bool IsAbsolute(const char* value) { return value != nullptr && value[0] == '/'; }

std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); IsAbsolute(home)) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && IsAbsolute(entry->pw_dir)) {
        return entry->pw_dir;
    }
    return {};
}

bool EnsureDirectory(const std::filesystem::path& directory) {
    std::error_code ec;
    if (std::filesystem::is_directory(directory, ec)) return true;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        Log::Errorf("{}: cannot create the data directory: {}", directory.string(), ec.message());
        return false;
    }
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all, ec);
    return true;
}

}  // namespace

std::filesystem::path Storage::DefaultDirectory() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); IsAbsolute(dataHome)) {
        return std::filesystem::path(dataHome) / APPLICATION_FOLDER;
    }
    const std::filesystem::path home = HomeDirectory();
    if (home.empty()) {
        Log::Warning("No home directory: player files are kept in the current directory");
        return std::filesystem::path(APPLICATION_FOLDER);
    }
    return home / ".local" / "share" / APPLICATION_FOLDER;
}

const std::filesystem::path& Storage::Directory() {
    if (!State().directory) State().directory = DefaultDirectory();
    return *State().directory;
}

void Storage::SetDirectory(std::filesystem::path directory) {
    if (directory.empty()) {
        State().directory.reset();
    } else {
        State().directory = std::move(directory);
    }
}

bool Storage::IsValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::filesystem::path> Storage::PathOf(const std::string& name, const char* operation) {
    if (!IsValidName(name)) {
        Log::Errorf("Storage: refused to {} '{}': not a plain file name", operation, name);
        return std::nullopt;
    }
    return Directory() / name;
}

std::optional<std::string> Storage::Read(const std::string& name) {
    const auto path = PathOf(name, "read");
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::exists(*path, ec)) return std::nullopt;
    if (!std::filesystem::is_regular_file(*path, ec)) {
        Log::Errorf("{}: not a regular file", path->string());
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::Errorf("{}: cannot open: {}", path->string(), std::strerror(errno));
        return std::nullopt;
    }
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Errorf("{}: cannot read: {}", path->string(), std::strerror(errno));
        return std::nullopt;
    }
    return contents;
}

bool Storage::Exists(const std::string& name) {
    if (!IsValidName(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(Directory() / name, ec);
}

bool Storage::Write(const std::string& name, std::string_view contents) {
    const auto path = PathOf(name, "write");
    if (!path || !EnsureDirectory(Directory())) return false;
    return AtomicFile::Write(*path, contents);
}

bool Storage::Delete(const std::string& name) {
    const auto path = PathOf(name, "delete");
    if (!path) return false;
    std::error_code ec;
    if (!std::filesystem::remove(*path, ec)) {
        if (!ec) return true;
        Log::Errorf("{}: cannot delete: {}", path->string(), ec.message());
        return false;
    }
    AtomicFile::SyncDirectory(Directory());
    return true;
}

std::optional<std::string> Storage::KeepAside(const std::string& name, const std::string& suffix) {
    const auto path = PathOf(name, "move");
    if (!path) return std::nullopt;
    for (int number = 0; number < 10000; ++number) {
        const std::string aside = name + suffix + (number == 0 ? "" : "." + std::to_string(number));
        if (!IsValidName(aside)) break;
        const std::filesystem::path asidePath = Directory() / aside;
        // link() never replaces an existing file, so two keepers cannot overwrite each other.
        // File systems without hard links get a rename to a name that was free a moment ago.
        bool moved = ::link(path->c_str(), asidePath.c_str()) == 0 && ::unlink(path->c_str()) == 0;
        if (!moved && errno != EEXIST && (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EMLINK)) {
            std::error_code ec;
            if (std::filesystem::exists(asidePath, ec)) continue;
            moved = ::rename(path->c_str(), asidePath.c_str()) == 0;
        }
        if (moved) {
            AtomicFile::SyncDirectory(Directory());
            return aside;
        }
        if (errno != EEXIST) {
            Log::Errorf("{}: cannot move aside to {}: {}", path->string(), aside, std::strerror(errno));
            return std::nullopt;
        }
    }
    Log::Errorf("{}: cannot move aside: no free name", path->string());
    return std::nullopt;
}

}  // namespace engine
