/*
 * Creates a uniquely named directory with mkdtemp and deletes it on destruction. A non-empty _path
 * means that creation succeeded; otherwise _error holds the reason.
 */
#include "app/TemporaryDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "engine/core/FileError.h"

namespace fidgo_app {

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::temp_directory_path(ec);
    if (ec || parent.empty()) {
        // The lookup returned no path to name, so the message works out which directory was meant.
        const char* variable = std::getenv("TMPDIR");
        const std::filesystem::path named = variable != nullptr && *variable != 0 ? variable : "/tmp";
        _error = named.string() + ": " +
                 engine::FileError::Describe(named, ec ? ec.value() : ENOENT, engine::FileError::ExpectedType::Directory);
        return;
    }
    std::string pattern = (parent / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the six X characters in place, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        const int error = errno;
        _error = parent.string() + ": " +
                 engine::FileError::Describe(parent, error, engine::FileError::ExpectedType::Directory);
        return;
    }
    _path = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    if (_path.empty()) return;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace fidgo_app
