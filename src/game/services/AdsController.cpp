/*
 * Connects the rewarded-video service to the game and runs the test panel that can take its place.
 * Awake claims the single instance, finds the panel and subscribes to the service's initialised
 * event, which later leads to Init. Showing and closing the panel both go through SetIsShowing,
 * which keeps the flag, the held time and the master volume in step.
 */
#include "game/services/AdsController.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/sdk/RewardedVideos.h"
#include "game/services/FakeAdsPanel.h"
#include "game/services/RewardedAdsController.h"

namespace fidgo {
namespace {
engine::Ref<AdsController> s_instance;
}  // namespace

AdsController* AdsController::Instance() { return s_instance.Get(); }

void AdsController::Awake() {
    // A duplicate returns before it subscribes or looks for a panel, so the service's event
    // reaches the first instance alone.
    if (s_instance && s_instance.Get() != this) {
        engine::GameObject::Destroy(GetGameObject());
        return;
    }
    s_instance.Reset(this);
    engine::Engine::Current().MarkPersistent(*GetGameObject());
    if (engine::Transform* canvas = GetTransform()->Find(AD_CANVAS_NAME)) {
        _adCanvasGO = canvas->GetGameObject();
        _fakeAdevert = canvas->GetGameObject()->GetComponentInChildren<FakeAdsPanel>(true);
    }
    if (!_fakeAdevert) engine::Log::Warningf("AdsController: no {} with a FakeAdsPanel under it", AD_CANVAS_NAME);
    engine::RewardedVideos::Get().Initialized().Add(this, [this](const std::string& id) { Init(id); });
}

void AdsController::OnDestroy() {
    // The instance test keeps a dying duplicate from touching time or sound; the flag test does
    // the same for an instance whose panel is closed.
    if (s_instance.Get() == this && _isShowing) SetIsShowing(false);
}

void AdsController::Init(const std::string&) {
    engine::Log::Info("SDK INITIALIZED");
    // The ids must be chosen first, since both the adapters and the rewarded videos read
    // _rewardId.
    InitIds();
    InitPlugins();
    // Calling front on an empty vector is undefined, hence the test; with no ids an empty string
    // is passed.
    RewardedAdsController::GetOrCreate()->Init(_rewardId.empty() ? std::string() : _rewardId.front());
}

void AdsController::InitIds() { _rewardId = _rewardIdAndroid; }

void AdsController::InitPlugins() { engine::RewardedVideos::Get().LoadAdapters(_rewardId); }

void AdsController::ShowFakeAd(const std::string& message, Action finishAction, Action cancelAction, Action skippAction) {
    FakeAdsPanel* panel = _fakeAdevert.Get();
    engine::GameObject* canvas = _adCanvasGO.Get();
    if (panel == nullptr || canvas == nullptr) {
        engine::Log::Error("AdsController: the fake video panel is missing; the video fails");
        // The cancel action tells the caller that no video ran. This path returns before the game
        // is paused, so there is nothing to undo.
        if (cancelAction) cancelAction();
        return;
    }
    SetIsShowing(true);
    // The panel keeps the closing callback, so it holds a Ref that is checked when called, not a
    // bare this that might be gone by then.
    const engine::Ref<AdsController> self(this);
    panel->Init(message, std::move(finishAction), std::move(cancelAction), std::move(skippAction), [self] {
        if (self) self->CloseFakeAd();
    });
    // The canvas is activated after Init, so the panel already has its message and actions when it
    // appears.
    canvas->SetActive(true);
    engine::Log::Info("SHOW FAKE AD");
}

void AdsController::CloseFakeAd() {
    // The game is released before the canvas is checked, so time and sound come back even if the
    // canvas no longer exists.
    SetIsShowing(false);
    if (engine::GameObject* canvas = _adCanvasGO.Get()) canvas->SetActive(false);
}

void AdsController::SetIsShowing(bool showing) {
    _isShowing = showing;
    SetTimeScale(showing);
    StopAllSounds(showing);
}

// The hold is set and cleared under this class's own name, so closing the panel gives up just that
// one.
void AdsController::SetTimeScale(bool pause) { engine::Time::SetHeld(HOLDER, pause); }

// Closing sets the master volume to full; no earlier level is remembered.
void AdsController::StopAllSounds(bool enable) { engine::SoundPlayer::Get().SetMasterVolume(enable ? 0.0f : 1.0f); }

}  // namespace fidgo
