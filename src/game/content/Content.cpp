#include "game/content/Content.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ConfigReader.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/content/CharacterTemplates.h"
#include "game/content/Layers.h"
#include "game/content/LocationTemplates.h"
#include "game/content/ScreenTemplates.h"
#include "game/content/SkinTemplates.h"
#include "game/content/UiPictures.h"

namespace fidgo {
namespace {

constexpr const char* POLICY_ASSET = "PolicyManager";

// The browser opens only the game's own links: the consent's policy address.
void AllowPolicyAddress() {
    const auto json = engine::Assets::LoadConfig(POLICY_ASSET);
    if (!json) return;
    const std::string file = engine::Assets::ConfigPath(POLICY_ASSET).string();
    engine::ConfigReader reader(*json, file);
    const std::string url = reader.String("urlLink");
    if (!reader.Report()) return;
    if (!engine::Device::AllowAddressHost(url)) engine::Log::Errorf("{}: urlLink: not a plain https address", file);
}

}  // namespace

bool Content::Register() {
    Layers::Setup();
    AllowPolicyAddress();
    SkinTemplates::RegisterAll();
    CharacterTemplates::RegisterAll();
    ScreenTemplates::RegisterAll();
    // Pictures missing from the atlas are logged and not drawn; the game still plays.
    UiPictures::Register();
    if (LocationTemplates::RegisterAll() == 0) {
        engine::Log::Error("No platform could be read from the game's data");
        return false;
    }
    return true;
}

}  // namespace fidgo
