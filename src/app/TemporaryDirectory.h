#pragma once

#include <filesystem>
#include <string>

namespace fidgo_app {

// A fresh private directory under the system's temporary directory ($TMPDIR, else /tmp),
// removed with everything in it when this goes away. When none can be made, Path() is empty and
// Error() says why; it is never made anywhere else.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const std::string& prefix);
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    const std::string& Error() const { return _error; }

private:
    std::filesystem::path _path;
    std::string _error;
};

}  // namespace fidgo_app
