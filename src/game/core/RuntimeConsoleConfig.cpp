#include "game/core/RuntimeConsoleConfig.h"

#include "game/core/ConfigAsset.h"

namespace fidgo {

std::shared_ptr<RuntimeConsoleConfig> RuntimeConsoleConfig::Load() {
    // Absent, the log stays on and every reader asks again.
    return ConfigAsset<RuntimeConsoleConfig>::Load(ASSET_NAME, ConfigAsset<RuntimeConsoleConfig>::Presence::Optional);
}

bool RuntimeConsoleConfig::Read(const engine::ConfigReader& reader, RuntimeConsoleConfig& out) {
    out.DisableLogs = reader.Bool("DisableLogs", out.DisableLogs);
    out.FakeAds = reader.Bool("FakeAds", out.FakeAds);
    out.UnlockAll = reader.Bool("UnlockAll", out.UnlockAll);
    return true;
}

}  // namespace fidgo
