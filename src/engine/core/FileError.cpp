#include "engine/core/FileError.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

std::string FileError::Describe(const std::filesystem::path& path, int errorNumber, ExpectedType expected) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!ec) {
        if (expected == ExpectedType::File && std::filesystem::is_directory(status)) {
            return "it is a directory, not a file";
        }
        // Devices serve as files too (a report to /dev/stdout): only a caller that refused one
        // for what it is passes no error number.
        if (expected == ExpectedType::File && errorNumber == 0 && !std::filesystem::is_regular_file(status)) {
            return "it is not a regular file";
        }
        if (expected == ExpectedType::Directory && !std::filesystem::is_directory(status)) {
            return "it is a file, not a directory";
        }
    }
    // A folder on the way that is a file: the nearest existing ancestor that is no directory.
    for (std::filesystem::path above = path.parent_path(); !above.empty() && above != above.root_path();
         above = above.parent_path()) {
        const auto aboveStatus = std::filesystem::status(above, ec);
        if (ec) continue;
        if (!std::filesystem::is_directory(aboveStatus)) return above.string() + " is a file, not a directory";
        break;
    }
    if (errorNumber == 0) return "it cannot be used";
    return std::strerror(errorNumber);
}

}  // namespace engine
