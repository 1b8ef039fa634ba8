#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/audio/NullSoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "game/content/ScreenTemplates.h"
#include "game/content/UiFactory.h"
#include "game/localization/DLocalizationManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/DefaultProfile.h"
#include "game/services/RewardedAdsController.h"
#include "game/ui/framework/GUIController.h"
#include "support/EngineFixture.h"

namespace game_ui_test {

// A rewarded-video provider whose next result the test chooses, delivered when the test says.
class ScriptedAds : public fidgo::RewardedAdsController {
public:
    int requests = 0;
    void ShowRewardedVideo(Action onSuccess, Action onFailed, Action onSkipped) override {
        ++requests;
        success = std::move(onSuccess);
        failed = std::move(onFailed);
        skipped = std::move(onSkipped);
    }
    Action success, failed, skipped;
};

// The arena's own screens, from their templates, in a headless world with the profile store on
// a fresh profile, the English texts and a silent sound player that records what it plays. No
// match is set up.
class ScreensFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Device::SetLanguageOverride(Language());
        auto player = std::make_unique<engine::NullSoundPlayer>();
        sounds = player.get();
        engine::SoundPlayer::Install(std::move(player));
        data = fidgo::DataManager::Instance();
        data->Init("MainProfile", false, fidgo::DefaultProfile::Load(), fidgo::DLocalizationManager::Instance()->Language());
        fidgo::ScreenTemplates::RegisterAll();
        BeforeScreens();
        engine::RectTransform* canvas = fidgo::UiFactory::Canvas("Canvas", 0);
        Engine().BeginConstruction();
        controller = canvas->GetGameObject()->AddComponent<fidgo::GUIController>();
        controller->screensRoot = canvas;
        controller->screenTemplates = fidgo::ScreenTemplates::ArenaScreens();
        Engine().EndConstruction();
        Frames(2);  // the profile is read; the manager copies the screens
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Templates::Clear();
        engine::Device::ClearLanguageOverride();
        engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
    }
    virtual engine::SystemLanguage Language() const { return engine::SystemLanguage::English; }
    // Runs before the screens exist (a fake video provider, a match).
    virtual void BeforeScreens() {}

    template <class T>
    T* Screen() const {
        return controller->FoundScreen<T>();
    }
    template <class T>
    T* Show() {
        T* screen = Screen<T>();
        controller->ShowScreen(screen, false);
        return screen;
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    int Played(const std::string& clip) const {
        const auto& played = sounds->PlayedSounds();
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
    static std::string Text(const std::string& key) { return fidgo::DLocalizationManager::Instance()->GetLocalText(key); }
    // Whether a player could press the button: shown, interactable and fully faded in.
    static bool Pressable(const engine::Button* button);

    engine::NullSoundPlayer* sounds = nullptr;
    fidgo::DataManager* data = nullptr;
    fidgo::GUIController* controller = nullptr;
};

inline bool ScreensFixture::Pressable(const engine::Button* button) {
    return button != nullptr && button->IsInteractable() && engine::CanvasGroup::AlphaOf(*button->GetTransform()) >= 1.0f;
}

}  // namespace game_ui_test
