/*
 * Sits between the game's requests for a rewarded video and the events of the service.
 * ShowRewardedVideo wraps the three callbacks in one handler and sets `_waiting`; the event
 * methods drop reports for other ad units and turn the rest into a ShowResult for Deliver, where
 * the first result wins. Init has to come before a real request, because it sets the id,
 * subscribes and asks for the first video. After that, OnClosed asks for the next one.
 */
#include "game/services/RewardedAdsController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/core/GameManager.h"
#include "game/core/RuntimeConsoleConfig.h"
#include "game/localization/DLocalizationManager.h"
#include "game/services/AdsController.h"
#include "game/ui/widgets/ToastMessage.h"

namespace fidgo {
namespace {

engine::Ref<RewardedAdsController> s_instance;
constexpr const char* OBJECT_NAME = "RewardedAdsController";

// Takes the config of a GameManager that is awake and otherwise loads it directly, so the switch
// can be read before the manager exists. A missing config counts as off.
bool FakeAdsOn() {
    const auto config = GameManager::IsAwake() ? GameManager::Instance()->RuntimeConfig() : RuntimeConsoleConfig::Load();
    return config != nullptr && config->FakeAds;
}

}  // namespace

RewardedAdsController* RewardedAdsController::Instance() { return s_instance.Get(); }

RewardedAdsController* RewardedAdsController::GetOrCreate() {
    if (RewardedAdsController* instance = Instance()) return instance;
    return engine::GameObject::Create(OBJECT_NAME)->AddComponent<RewardedAdsController>();
}

void RewardedAdsController::Awake() {
    // A duplicate leaves before it touches s_instance, so the first instance stays the registered
    // one; its whole game object goes, not just the component.
    if (s_instance && s_instance.Get() != this) {
        engine::GameObject::Destroy(GetGameObject());
        return;
    }
    s_instance.Reset(this);
    engine::Engine::Current().MarkPersistent(*GetGameObject());
}

void RewardedAdsController::Init(const std::string& id) {
    _id = id;
    engine::RewardedVideos& service = engine::RewardedVideos::Get();
    // Init may run again with another id. The listeners are added once and compare with the
    // current `_id`, so they follow the change, while a second subscription would handle each
    // report twice.
    if (!_subscribed) Subscribe(service);
    RequestVideo();
}

void RewardedAdsController::Subscribe(engine::RewardedVideos& service) {
    _subscribed = true;
    service.VideoLoaded().Add(this, [this](const std::string& id) {
        if (id == _id) engine::Log::Infof("Rewarded video loaded: {}", id);
    });
    service.VideoLoadFailed().Add(this, [this](const std::string& id, const std::string& error) { OnLoadFailed(id, error); });
    service.VideoShown().Add(this, [this](const std::string& id) { OnShown(id); });
    service.VideoFailedToPlay().Add(this, [this](const std::string& id, const std::string& error) { OnFailedToPlay(id, error); });
    service.RewardEarned().Add(this, [this](const std::string& id, const engine::RewardedVideos::Reward&) { OnRewardEarned(id); });
    service.VideoClosed().Add(this, [this](const std::string& id) { OnClosed(id); });
}

// No mediation settings, no keywords, no customer id and an unknown place: the request's
// defaults.
void RewardedAdsController::RequestVideo() { engine::RewardedVideos::Get().RequestVideo(_id, {}); }

void RewardedAdsController::ShowRewardedVideo(Action onSuccess, Action onFailed, Action onSkipped) {
    if (FakeAdsOn()) {
        if (AdsController* ads = AdsController::Instance()) {
            ads->ShowFakeAd(FAKE_MESSAGE, std::move(onSuccess), std::move(onFailed), std::move(onSkipped));
            return;
        }
        engine::Log::Error("Rewarded video: FakeAds is on but there is no AdsController; the video fails");
        if (onFailed) onFailed();
        return;
    }
    _callback = [this, onSuccess = std::move(onSuccess), onFailed = std::move(onFailed),
                 onSkipped = std::move(onSkipped)](ShowResult result) {
        switch (result) {
            case ShowResult::Finished:
                if (onSuccess) onSuccess();
                break;
            case ShowResult::Skipped:
                Toast(_msgSkipped);
                if (onSkipped) onSkipped();
                break;
            case ShowResult::Failed:
                Toast(_msgError);
                if (onFailed) onFailed();
                break;
        }
    };
    // Handler and flag are both in place before the service is asked, so a report made from within
    // ShowVideo would already find its request.
    _waiting = true;
    engine::RewardedVideos& service = engine::RewardedVideos::Get();
    if (service.HasVideo(_id)) {
        service.ShowVideo(_id);
    } else {
        engine::Log::Info("Rewarded video: none is loaded");
        // This answers before ShowRewardedVideo returns, so a caller must be ready for onFailed to
        // run inside its own call.
        Deliver(ShowResult::Failed);
    }
}

void RewardedAdsController::Deliver(ShowResult result) {
    if (!_waiting) return;
    // Cleared before the handler runs: a request made inside a callback sets the flag again, and
    // clearing it afterwards would lose that request's answer.
    _waiting = false;
    // A copy: a callback may make the next request, which replaces the handler.
    const auto handler = _callback;
    if (handler) handler(result);
}

void RewardedAdsController::OnShown(const std::string& id) {
    // Each video starts unrewarded. With the flag left over from the last one, OnRewardEarned
    // would ignore the new reward and OnClosed would not report a skip.
    if (id == _id) _currentVideoRewarded = false;
}

void RewardedAdsController::OnRewardEarned(const std::string& id) {
    if (id != _id || _currentVideoRewarded) return;
    _currentVideoRewarded = true;
    Deliver(ShowResult::Finished);
}

void RewardedAdsController::OnClosed(const std::string& id) {
    if (id != _id) return;
    // The answer goes out before the next video is requested, so a load failure of that next video
    // cannot pass for the outcome of the one just closed.
    if (!_currentVideoRewarded) Deliver(ShowResult::Skipped);
    RequestVideo();
}

void RewardedAdsController::OnFailedToPlay(const std::string& id, const std::string& error) {
    if (id != _id) return;
    engine::Log::Warningf("Rewarded video failed to play: {}", error);
    Deliver(ShowResult::Failed);
}

void RewardedAdsController::OnLoadFailed(const std::string& id, const std::string& error) {
    if (id != _id) return;
    engine::Log::Warningf("Rewarded video failed to load: {}", error);
    Deliver(ShowResult::Failed);
}

void RewardedAdsController::Toast(const std::string& key) {
    if (key.empty()) return;
    ToastMessage::ShowCustom(DLocalizationManager::Instance()->GetLocalText(key));
}

}  // namespace fidgo
