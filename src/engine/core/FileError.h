#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The reason a file operation failed, in words a player can act on. A directory where a file is
// expected, or a file where a directory is expected (the path itself or a folder on the way to
// it), is named as such rather than by the system's terse message.
class FileError {
public:
    enum class ExpectedType { File, Directory };

    // `errorNumber` is the errno the operation failed with; 0 when the caller refused the path
    // itself for what it is.
    static std::string Describe(const std::filesystem::path& path, int errorNumber, ExpectedType expected);
};

}  // namespace engine
