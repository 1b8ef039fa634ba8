#pragma once

#include <filesystem>

namespace app_test {

// The game's data in a scratch copy whose first level lasts `seconds` with nobody else on the
// platform, used as the data directory while it lives.
class ShortLevelData {
public:
    explicit ShortLevelData(int seconds);
    ~ShortLevelData();
    ShortLevelData(const ShortLevelData&) = delete;
    ShortLevelData& operator=(const ShortLevelData&) = delete;

private:
    static void Use(const std::filesystem::path& directory);

    std::filesystem::path _previous;
    std::filesystem::path _root;
};

}  // namespace app_test
