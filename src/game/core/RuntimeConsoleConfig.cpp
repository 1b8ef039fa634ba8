#include "game/core/RuntimeConsoleConfig.h"

#include "game/core/ConfigAsset.h"

namespace fidgo {

std::shared_ptr<RuntimeConsoleConfig> RuntimeConsoleConfig::Load() {
    return ConfigAsset<RuntimeConsoleConfig>::Load(ASSET_NAME);
}

bool RuntimeConsoleConfig::Read(const engine::ConfigReader& reader, RuntimeConsoleConfig& out) {
    out.DisableLogs = reader.Bool("DisableLogs", out.DisableLogs);
    out.FakeAds = reader.Bool("FakeAds", out.FakeAds);
    out.UnlockAll = reader.Bool("UnlockAll", out.UnlockAll);
    return true;
}

}  // namespace fidgo
