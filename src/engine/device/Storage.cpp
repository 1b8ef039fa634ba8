/*
 * Reads, writes, deletes and sets aside player files by plain name inside one directory. A name is
 * checked and joined to the directory by PathOf, and operations that change files then ask
 * MayChange, which takes the directory's lock on first need. One shared StorageState holds the
 * chosen directory, the test hook and the lock, and the lock stays held until the directory
 * changes. Writing itself is left to AtomicFile, which may clear leftovers only while the lock is
 * held.
 */
#include "engine/device/Storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/FileError.h"
#include "engine/core/Log.h"
#include "engine/device/AtomicFile.h"

namespace engine {
namespace {

constexpr const char* APPLICATION_FOLDER = "fidgo";

struct StorageState {
    std::optional<std::filesystem::path> directory;
    Storage::FaultHook faultHook;
    // The lock of `lockedDirectory`: its open lock file, or -1; once another process was found
    // holding it, this process never changes that directory (it may have read it before the
    // other one changed it).
    std::filesystem::path lockedDirectory;
    int lockFile = -1;
    bool heldElsewhere = false;
};

StorageState& State() {
    static StorageState state;
    return state;
}

// Relative values are ignored, since they would make the data directory depend on where the game
// was started.
bool IsAbsolute(const char* value) { return value != nullptr && value[0] == '/'; }

// HOME comes first, then the user's entry in the password database; an empty path means neither
// gave an absolute directory.
std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); IsAbsolute(home)) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && IsAbsolute(entry->pw_dir)) {
        return entry->pw_dir;
    }
    return {};
}

bool EnsureDirectory(const std::filesystem::path& directory) {
    std::error_code ec;
    // A directory that already exists keeps its permissions; only a newly made one is limited to
    // its owner.
    if (std::filesystem::is_directory(directory, ec)) return true;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        Log::Errorf("{}: cannot create the data directory: {}", directory.string(),
                    FileError::Describe(directory, ec.value(), FileError::ExpectedType::Directory));
        return false;
    }
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all, ec);
    return true;
}

// The errno the test hook injects into an operation on `name`, 0 for none.
int InjectedFault(Storage::OperationType operation, const std::string& name) {
    return State().faultHook ? State().faultHook(operation, name) : 0;
}

void ReleaseLock(StorageState& state) {
    // Closing the descriptor also drops the flock. Forgetting heldElsewhere lets the next Lock()
    // try afresh.
    if (state.lockFile >= 0) ::close(state.lockFile);
    state.lockFile = -1;
    state.heldElsewhere = false;
    state.lockedDirectory.clear();
}

// Appends blocks of up to 64 KiB until read() returns 0, the end of the file. On failure out may
// hold part of the contents, which Read discards.
bool ReadAll(int fd, std::string& out) {
    char buffer[65536];
    while (true) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) return true;
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out.append(buffer, static_cast<std::size_t>(count));
    }
}

}  // namespace

std::filesystem::path Storage::DefaultDirectory() {
    // With XDG_DATA_HOME set to "/srv/data" the result is "/srv/data/fidgo"; otherwise it is
    // ".local/share/fidgo" under the home directory.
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
    // The lock belongs to the old directory, so it goes before the switch. An empty path brings
    // back the default, worked out again on the next Directory() call.
    ReleaseLock(State());
    if (directory.empty()) {
        State().directory.reset();
    } else {
        State().directory = std::move(directory);
    }
}

bool Storage::IsValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the set of refused characters; a view made from the
    // bare literal would end before it. "a/b" is refused, so a name cannot lead out of the
    // directory.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::filesystem::path> Storage::PathOf(const std::string& name, const char* operation) {
    if (!IsValidName(name)) {
        Log::Errorf("Storage: refused to {} '{}': not a plain file name", operation, name);
        return std::nullopt;
    }
    return Directory() / name;
}

// Tells a missing file from one that exists but cannot be used, which Read does not. stat()
// follows symbolic links, so a link to a regular file counts as a file and a dangling one as
// missing. The reason is filled only for NotAFile and Unreadable.
Storage::FileStateType Storage::StateOf(const std::string& name, std::string* reason) {
    if (!IsValidName(name)) return FileStateType::Missing;
    const std::filesystem::path path = Directory() / name;
    auto unusable = [&](FileStateType type, int error) {
        if (reason != nullptr) *reason = FileError::Describe(path, error, FileError::ExpectedType::File);
        return type;
    };
    if (const int fault = InjectedFault(OperationType::Read, name)) return unusable(FileStateType::Unreadable, fault);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // ENOTDIR means that part of the path is not a directory, so no file can exist there
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return FileStateType::Missing;
        return unusable(FileStateType::Unreadable, errno);
    }
    // Checked before open(), which would wait for a writer on a named pipe. The error is 0 because
    // no call failed.
    if (!S_ISREG(status.st_mode)) return unusable(FileStateType::NotAFile, 0);
    // Opening the file is the test of whether it can be read; its contents are left alone.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return unusable(FileStateType::Unreadable, errno);
    ::close(fd);
    return FileStateType::File;
}

std::optional<std::string> Storage::Read(const std::string& name) {
    const auto path = PathOf(name, "read");
    if (!path) return std::nullopt;
    auto fail = [&](int error) -> std::optional<std::string> {
        Log::Errorf("{}: cannot read: {}", path->string(), FileError::Describe(*path, error, FileError::ExpectedType::File));
        return std::nullopt;
    };
    if (const int fault = InjectedFault(OperationType::Read, name)) return fail(fault);
    struct stat status {};
    if (::stat(path->c_str(), &status) != 0) {
        // A missing file is an ordinary answer and is not logged; callers that must tell it from a
        // failure use StateOf.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        return fail(errno);
    }
    if (!S_ISREG(status.st_mode)) return fail(0);
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    std::string contents;
    const bool read = ReadAll(fd, contents);
    // Saved before close(), which may change errno.
    const int error = errno;
    ::close(fd);
    if (!read) return fail(error);
    return contents;
}

bool Storage::Exists(const std::string& name) { return StateOf(name) != FileStateType::Missing; }

// Takes the directory's lock once and answers from the state after that. Held and HeldElsewhere
// last until the directory changes, while Unavailable is not remembered, so the next call tries
// again.
Storage::LockStateType Storage::Lock() {
    StorageState& state = State();
    if (state.lockedDirectory != Directory()) ReleaseLock(state);
    if (state.heldElsewhere) return LockStateType::HeldElsewhere;
    if (state.lockFile >= 0) return LockStateType::Held;
    if (!EnsureDirectory(Directory())) return LockStateType::Unavailable;
    const std::filesystem::path path = Directory() / LOCK_FILE_NAME;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return LockStateType::Unavailable;
    // LOCK_NB makes the call return at once when another holder exists, with EWOULDBLOCK. Any
    // other error says nothing about a second instance and gives Unavailable.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK) return LockStateType::Unavailable;
        state.lockedDirectory = Directory();
        state.heldElsewhere = true;
        Log::Errorf("{}: another instance of the game is using this directory; nothing is saved in this one",
                    Directory().string());
        return LockStateType::HeldElsewhere;
    }
    state.lockedDirectory = Directory();
    // The descriptor stays open on purpose: the lock lasts only as long as it does.
    state.lockFile = fd;
    return LockStateType::Held;
}

bool Storage::MayChange(const char* operation, const std::string& name) {
    // Unavailable still allows the change, so a directory whose lock file cannot be opened or
    // locked can be written all the same. Only a known second instance stops it.
    if (Lock() != LockStateType::HeldElsewhere) return true;
    Log::Warningf("{}: not {}: another instance of the game is using the directory", name, operation);
    return false;
}

bool Storage::Write(const std::string& name, std::string_view contents) {
    const auto path = PathOf(name, "write");
    if (!path || !MayChange("written", name)) return false;
    // Lock() has made the directory, or said why it could not.
    std::error_code ec;
    // Unavailable covers both a directory that could not be made and a lock that could not be
    // taken; only the first ends the write here.
    if (!std::filesystem::is_directory(Directory(), ec)) return false;
    // Leftover temporary files are another writer's live ones unless this process holds the lock.
    const bool locked = Lock() == LockStateType::Held;
    return AtomicFile::Write(*path, contents, locked ? AtomicFile::LeftoversType::Remove : AtomicFile::LeftoversType::Keep);
}

bool Storage::Delete(const std::string& name) {
    const auto path = PathOf(name, "delete");
    if (!path) return false;
    // Nothing to delete counts as success, and is answered before the lock is asked for.
    if (StateOf(name) == FileStateType::Missing) return true;
    if (!MayChange("deleted", name)) return false;
    std::error_code ec;
    if (!std::filesystem::remove(*path, ec)) {
        // No error and nothing removed means that the file vanished after the check, which is the
        // wanted result.
        if (!ec) return true;
        Log::Errorf("{}: cannot delete: {}", path->string(),
                    FileError::Describe(*path, ec.value(), FileError::ExpectedType::File));
        return false;
    }
    AtomicFile::SyncDirectory(Directory());
    return true;
}

std::optional<std::string> Storage::KeepAside(const std::string& name, const std::string& suffix) {
    const auto path = PathOf(name, "move");
    if (!path || !MayChange("moved aside", name)) return std::nullopt;
    if (const int fault = InjectedFault(OperationType::Move, name)) {
        Log::Errorf("{}: cannot move aside: {}", path->string(), std::strerror(fault));
        return std::nullopt;
    }
    // Tries name plus suffix first, then numbered names: "preferences.json.corrupt",
    // "preferences.json.corrupt.1" and so on up to ".9999".
    for (int number = 0; number < 10000; ++number) {
        const std::string aside = name + suffix + (number == 0 ? "" : "." + std::to_string(number));
        if (!IsValidName(aside)) break;
        const std::filesystem::path asidePath = Directory() / aside;
        // link() never replaces an existing file, so two keepers cannot overwrite each other.
        // File systems without hard links get a rename to a name that was free a moment ago.
        bool moved = ::link(path->c_str(), asidePath.c_str()) == 0 && ::unlink(path->c_str()) == 0;
        // These errors can mean that hard links are not possible here, or that the file has too
        // many. A taken name (EEXIST) is left out, as it only calls for the next number.
        if (!moved && errno != EEXIST && (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EMLINK)) {
            std::error_code ec;
            // rename() would replace an existing file, so a taken name has to be skipped before
            // it.
            if (std::filesystem::exists(asidePath, ec)) continue;
            moved = ::rename(path->c_str(), asidePath.c_str()) == 0;
        }
        if (moved) {
            // Flushes the directory so that the new name survives a crash; the result is ignored,
            // since the move is already done.
            AtomicFile::SyncDirectory(Directory());
            return aside;
        }
        // Only a taken name is worth another number; any other error ends the search.
        if (errno != EEXIST) {
            Log::Errorf("{}: cannot move aside to {}: {}", path->string(), aside, std::strerror(errno));
            return std::nullopt;
        }
    }
    Log::Errorf("{}: cannot move aside: no free name", path->string());
    return std::nullopt;
}

// The hook returns the errno to inject, or 0 to let the operation go on. An empty hook turns
// injection off.
void Storage::SetFaultHook(FaultHook hook) { State().faultHook = std::move(hook); }

}  // namespace engine
