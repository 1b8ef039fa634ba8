/*
 * Reads the start-up settings from the data and brings up the managers with them. AddTo creates
 * the component and fills its fields; Awake later passes those to the profile, the game manager,
 * the device and engine settings, the log and the analytics, in that order.
 */
#include "game/core/ManagersCreator.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/core/GameManager.h"
#include "game/core/RuntimeConsoleConfig.h"
#include "game/localization/DLocalizationManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/DefaultProfile.h"
#include "game/services/LevelAnalytics.h"

namespace fidgo {
namespace {
constexpr int TARGET_FRAME_RATE = 60;
}  // namespace

bool ManagersCreator::Read(const engine::ConfigReader& reader, ManagersCreator& out) {
    out.isDebug = reader.Bool("isDebug", out.isDebug);
    const std::string state = reader.String("curStateGame", "Menu");
    if (state == "Menu") {
        out.curStateGame = StateGameEnum::Menu;
    } else if (state == "Pause") {
        out.curStateGame = StateGameEnum::Pause;
    } else if (state == "Game") {
        out.curStateGame = StateGameEnum::Game;
    } else {
        // An unknown name is reported and curStateGame keeps the value it had.
        reader.Fail("curStateGame", "expected \"Menu\", \"Pause\" or \"Game\"");
    }
    out.musicAudioClip = engine::AudioClip(reader.String("musicAudioClip", ""));
    out.musicValue = reader.Float("musicValue", out.musicValue, {0, 1});
    out.profileName = reader.String("profileName", out.profileName);
    if (out.profileName.empty()) reader.Fail("profileName", "must not be empty");
    out.clearProfile = reader.Bool("clearProfile", out.clearProfile);
    return reader.Ok();
}

ManagersCreator* ManagersCreator::AddTo(engine::GameObject& object) {
    auto* creator = object.AddComponent<ManagersCreator>();
    if (auto json = engine::Assets::LoadConfig(ASSET_NAME)) {
        engine::ConfigReader reader(*json, engine::Assets::ConfigPath(ASSET_NAME).string());
        // The result is not used: fields that were read stay applied even if another one failed,
        // and Report follows in both cases. Without the config asset the defaults of the class
        // remain.
        Read(reader, *creator);
        reader.Report();
    }
    creator->defaultProfile = DefaultProfile::Load();
    return creator;
}

void ManagersCreator::Awake() {
    // GameManager is awake once the first creator has run the lines below, which is how later
    // creators know to stop.
    if (GameManager::IsAwake()) return;

    DataManager* dataManager = DataManager::Instance();
    DLocalizationManager* localization = DLocalizationManager::Instance();
    // The profile needs the language, so the text source is obtained first.
    dataManager->Init(profileName, clearProfile, defaultProfile, localization->Language());

    auto config = RuntimeConsoleConfig::Load();

    GameManager::Instance()->Init(isDebug, curStateGame, musicAudioClip, musicValue, config);
    engine::Device::SetKeepAwake(true);
    engine::Engine::Current().SetTargetFrameRate(TARGET_FRAME_RATE);
    // With no config the log stays on. A config that leaves DisableLogs out turns it off, because
    // that field defaults to true.
    engine::Log::SetEnabled(!config || !config->DisableLogs);
    LevelAnalytics::Instance()->InitGame();
}

}  // namespace fidgo
