/*
 * Builds the objects behind rewarded videos and starts the video service. Build gives the service
 * its look, makes the AdsController with its hidden panel canvas, fills both controllers from
 * configuration and initialises the service last, because that call needs a reward id from the
 * data just read.
 */
#include "game/content/AdsObjects.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/ConfigReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/RewardedVideos.h"
#include "engine/sdk/VideoBreakLook.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/FakeAdsPanelTemplate.h"
#include "game/content/UiSprites.h"
#include "game/localization/DLocalizationManager.h"
#include "game/services/AdsController.h"
#include "game/services/RewardedAdsController.h"

namespace fidgo {
namespace {

constexpr const char* ADS_CONTROLLER = "AdsController";
constexpr const char* REWARDED_ADS_CONTROLLER = "RewardedAdsController";
// Over every screen and the toasts, under the video break.
constexpr int AD_CANVAS_SORTING_ORDER = 9000;

// Loads the named configuration, lets the callback copy fields out of it, then reports. A missing
// file returns before the callback runs, so the target keeps its present values.
template <class F>
void ReadConfig(const char* name, F&& read) {
    const auto json = engine::Assets::LoadConfig(name);
    if (!json) {
        engine::Log::Errorf("{}: the configuration is missing", engine::Assets::ConfigPath(name).string());
        return;
    }
    engine::ConfigReader reader(*json, engine::Assets::ConfigPath(name).string());
    read(reader);
    reader.Report();
}

}  // namespace

void AdsObjects::Read(AdsController& ads) {
    ReadConfig(ADS_CONTROLLER, [&ads](const engine::ConfigReader& reader) {
        ads._rewardIdAndroid = reader.Strings("_rewardIdAndroid");
        ads._rewardIdIos = reader.Strings("_rewardIdIos");
    });
}

void AdsObjects::Read(RewardedAdsController& rewarded) {
    ReadConfig(REWARDED_ADS_CONTROLLER, [&rewarded](const engine::ConfigReader& reader) {
        // The present value is passed as the fallback, so a key absent from the file keeps the
        // default message.
        rewarded._msgSkipped = reader.String("_msgSkipped", rewarded._msgSkipped);
        rewarded._msgError = reader.String("_msgError", rewarded._msgError);
    });
}

void AdsObjects::Build() {
    // This one check guards the whole build, the service's look and start included.
    if (AdsController::Instance() != nullptr) return;
    engine::RewardedVideos& service = engine::RewardedVideos::Get();
    service.SetLook(BreakLook());

    engine::Engine& engine = engine::Engine::Current();
    // The controller's fields and its canvas are filled in before EndConstruction closes this
    // block.
    engine.BeginConstruction();
    engine::GameObject* object = engine::GameObject::Create(ADS_CONTROLLER);
    auto* ads = object->AddComponent<AdsController>();
    Read(*ads);
    engine::RectTransform* canvas = engine::RectTransform::CreateNode(AdsController::AD_CANVAS_NAME, object->GetTransform());
    canvas->GetGameObject()->AddComponent<engine::Canvas>()->sortingOrder = AD_CANVAS_SORTING_ORDER;
    FakeAdsPanelTemplate::Build(*canvas);
    canvas->GetGameObject()->SetActive(false);
    engine.EndConstruction();

    Read(*RewardedAdsController::GetOrCreate());
    // The service's own start, as a phone's would come up with the app: its initialised report
    // reaches the AdsController in a later frame.
    if (!service.IsInitialized()) service.Initialize(ads->_rewardIdAndroid.empty() ? std::string() : ads->_rewardIdAndroid.front());
}

engine::VideoBreakLook AdsObjects::BreakLook() {
    engine::VideoBreakLook look;
    // The manager is looked up when a text is asked for, not when the look is built.
    look.text = [](const std::string& key) { return DLocalizationManager::Instance()->GetLocalText(key); };
    look.buttonSprite = UiSprites::PILL;
    look.closeIcon = UiSprites::ICON_CLOSE;
    look.playIcon = UiSprites::ICON_PLAY;
    return look;
}

}  // namespace fidgo
