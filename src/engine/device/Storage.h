#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The application's private data directory: the player's save file and the preference store
// (the analytics journal has a folder of its own, see engine::Logbook). It is
// $XDG_DATA_HOME/fidgo, else ~/.local/share/fidgo, unless SetDirectory overrides it (the
// --profile-dir option, tests), and it is created by the first write.
//
// Files are named by plain file names inside the directory. A name that is empty, ".", "..",
// absolute, or holds a path separator or a zero byte is refused: the operation logs an error and
// fails, so nothing outside the directory is ever touched.
//
// One process at a time changes a directory: the first change (or Lock, which start-up calls)
// takes an exclusive lock on its lock file and holds it until the directory changes or the
// process ends. While another process holds it, every change here is refused (logged once), so
// two instances of the game can never overwrite each other's profile or remove each other's
// temporary files; reading still works.
class Storage {
public:
    static constexpr const char* LOCK_FILE_NAME = ".lock";

    // What stands at a name.
    enum class FileStateType {
        Missing,     // nothing (or the directory itself does not exist)
        File,        // a regular file that can be opened for reading
        NotAFile,    // a directory or another kind of entry
        Unreadable,  // something that cannot be looked at or opened (permissions, I/O errors)
    };
    enum class LockStateType {
        Held,           // this process holds the directory
        HeldElsewhere,  // another process does: nothing here may change
        Unavailable,    // no lock file can be made (read-only or missing directory): unguarded
    };

    // The directory in use; the default one until SetDirectory chooses another.
    static const std::filesystem::path& Directory();
    // An empty path goes back to the default directory. A lock on the previous one is released.
    static void SetDirectory(std::filesystem::path directory);
    // $XDG_DATA_HOME/fidgo when that variable holds an absolute path, else
    // $HOME/.local/share/fidgo (the password database's home when HOME is unset).
    static std::filesystem::path DefaultDirectory();

    static bool IsValidName(std::string_view name);

    // What is at `name`; for NotAFile and Unreadable, `reason` (when given) receives why in
    // words ("it is a directory, not a file", "Permission denied"). An invalid name is Missing.
    static FileStateType StateOf(const std::string& name, std::string* reason = nullptr);
    // The whole file; nullopt when it does not exist or cannot be read (the latter logged).
    static std::optional<std::string> Read(const std::string& name);
    // Something (a file or not, readable or not) stands at `name`.
    static bool Exists(const std::string& name);
    // Replaces the file atomically (AtomicFile): after a crash it holds the old or the new bytes.
    static bool Write(const std::string& name, std::string_view contents);
    // True when no file of that name remains (including when there was none).
    static bool Delete(const std::string& name);
    // Moves a file that could not be used out of the way without losing it: renames it to
    // name + suffix, or name + suffix + ".N" with the first N from 1 that is free, never
    // replacing an earlier file. Returns the new name; nullopt (logged) when it could not move.
    static std::optional<std::string> KeepAside(const std::string& name, const std::string& suffix);

    // Takes the directory's lock unless this process holds it already (creating the directory
    // when needed). HeldElsewhere is logged once per directory.
    static LockStateType Lock();

    // Test hook, asked before a file is opened for reading (Read) or moved (Move). A non-zero
    // answer makes the operation fail with that errno, as if the system had refused it. An
    // empty hook removes it.
    enum class OperationType { Read, Move };
    using FaultHook = std::function<int(OperationType operation, const std::string& name)>;
    static void SetFaultHook(FaultHook hook);

private:
    // The full path of a valid name; nullopt with an error logged for an invalid one.
    static std::optional<std::filesystem::path> PathOf(const std::string& name, const char* operation);
    // Lock() for an operation that changes the directory: false (logged) when another process
    // holds it.
    static bool MayChange(const char* operation, const std::string& name);
};

}  // namespace engine
