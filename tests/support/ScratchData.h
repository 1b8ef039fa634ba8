#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

// A copy of the game's data in a fresh temporary directory, made the engine's data directory for
// the copy's lifetime; tests rewrite or remove files in it. Every loaded configuration record and
// cached document is dropped when the copy is made, after each change and when the previous
// directory comes back.
class ScratchData {
public:
    ScratchData();
    ~ScratchData();
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    // Paths relative to the data directory ("config/PlayerConfig.json").
    nlohmann::ordered_json Read(const std::string& path) const;
    void Write(const std::string& path, const nlohmann::ordered_json& json);
    void Remove(const std::string& path);
    const std::filesystem::path& Root() const { return _root; }

    // Forgets every loaded configuration record of the game and the engine's document cache.
    static void ForgetLoadedData();

private:
    std::filesystem::path _previous;
    std::filesystem::path _base;
    std::filesystem::path _root;
};

}  // namespace testing_support
