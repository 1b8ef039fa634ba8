#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/sdk/RewardedVideos.h"
#include "game/services/ShowResult.h"

namespace fidgo {

// Shows rewarded videos through the rewarded-video service (engine::RewardedVideos) and reports
// each request's outcome through exactly one of its three callbacks, on the main thread. One
// instance lives for the whole run: a second one destroys itself when created, and the first
// survives world loads.
//
// A request is answered once. Without a waiting video it fails at once. Shown, its video
// answers Finished when the reward is earned, Skipped when it is closed before that, Failed when
// it cannot play; a load failure reported while the request waits fails it too. Whatever the
// service reports after the answer (a second reward, the close after the reward, the failure
// to preload the next video) reaches no callback. A new request takes the place of one that
// still waits.
//
// With the runtime switch FakeAds on, the test video panel of AdsController answers instead.
class RewardedAdsController : public engine::Component {
public:
    using Action = std::function<void()>;
    // What the fake panel shows for a rewarded request.
    static constexpr const char* FAKE_MESSAGE = "Incentivized";

    // The instance, or null before one was created.
    static RewardedAdsController* Instance();
    // The instance, created on a new object when there is none.
    static RewardedAdsController* GetOrCreate();

    // Localisation keys of toasts shown for a skipped or failed video; empty shows none.
    std::string _msgSkipped;
    std::string _msgError;

    // Takes the ad unit, listens to the service's reports and asks for the first video.
    void Init(const std::string& id);
    const std::string& Id() const { return _id; }
    // Any callback may be empty. A video provider of a test overrides this.
    virtual void ShowRewardedVideo(Action onSuccess, Action onFailed, Action onSkipped);
    // A request waits for its answer.
    bool IsWaiting() const { return _waiting; }

protected:
    void Awake() override;
    // Hands a result to the waiting request, once; with none waiting, nothing happens.
    void Deliver(ShowResult result);

private:
    void Subscribe(engine::RewardedVideos& service);
    void RequestVideo();
    void OnShown(const std::string& id);
    void OnRewardEarned(const std::string& id);
    void OnClosed(const std::string& id);
    void OnFailedToPlay(const std::string& id, const std::string& error);
    void OnLoadFailed(const std::string& id, const std::string& error);
    static void Toast(const std::string& key);

    std::string _id;
    std::function<void(ShowResult)> _callback;
    bool _waiting = false;
    bool _currentVideoRewarded = false;
    bool _subscribed = false;
};

}  // namespace fidgo
