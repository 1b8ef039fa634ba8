#pragma once

#include <memory>

#include "engine/assets/ConfigReader.h"

namespace fidgo {

// The runtime switches asset "RuntimeConsoleConfig".
class RuntimeConsoleConfig {
public:
    static constexpr const char* ASSET_NAME = "RuntimeConsoleConfig";

    bool DisableLogs = true;
    bool FakeAds = false;
    bool UnlockAll = false;

    // Null when the asset does not exist or cannot be read.
    static std::shared_ptr<RuntimeConsoleConfig> Load();
    static bool Read(const engine::ConfigReader& reader, RuntimeConsoleConfig& out);
};

}  // namespace fidgo
