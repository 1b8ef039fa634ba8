#include "app/TemporaryDirectory.h"

#include <cstdlib>
#include <system_error>

namespace fidgo_app {

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) _path = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    if (_path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace fidgo_app
