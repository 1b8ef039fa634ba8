#pragma once

#include <filesystem>
#include <string>

namespace fidgo_app {

// A fresh private directory under the system's temporary directory, removed with everything in
// it when this goes away.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const std::string& prefix);
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace fidgo_app
