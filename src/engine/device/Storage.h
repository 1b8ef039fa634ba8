#pragma once

#include <filesystem>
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
class Storage {
public:
    // The directory in use; the default one until SetDirectory chooses another.
    static const std::filesystem::path& Directory();
    // An empty path goes back to the default directory.
    static void SetDirectory(std::filesystem::path directory);
    // $XDG_DATA_HOME/fidgo when that variable holds an absolute path, else
    // $HOME/.local/share/fidgo (the password database's home when HOME is unset).
    static std::filesystem::path DefaultDirectory();

    static bool IsValidName(std::string_view name);

    // The whole file; nullopt when it does not exist or cannot be read (the latter logged).
    static std::optional<std::string> Read(const std::string& name);
    static bool Exists(const std::string& name);
    // Replaces the file atomically (AtomicFile): after a crash it holds the old or the new bytes.
    static bool Write(const std::string& name, std::string_view contents);
    // True when no file of that name remains (including when there was none).
    static bool Delete(const std::string& name);
    // Moves a file that could not be used out of the way without losing it: renames it to
    // name + suffix, or name + suffix + ".N" with the first N from 1 that is free, never
    // replacing an earlier file. Returns the new name; nullopt (logged) when it could not move.
    static std::optional<std::string> KeepAside(const std::string& name, const std::string& suffix);

private:
    // The full path of a valid name; nullopt with an error logged for an invalid one.
    static std::optional<std::filesystem::path> PathOf(const std::string& name, const char* operation);
};

}  // namespace engine
