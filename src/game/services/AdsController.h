#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace fidgo {

class FakeAdsPanel;

// Starts the rewarded videos once the rewarded-video service reports it has initialised, and
// owns the test video panel (FakeAdsPanel) that stands in for the service while the runtime
// switch FakeAds is on. One instance lives for the whole run: a second one destroys itself when
// created, and the first survives world loads.
//
// Its object has a child "AdCanvas" holding the panel. While the panel is open the game stands
// still and silent: time held (engine::Time::SetHeld, so a dialog that sets the time scale may
// open and close meanwhile) and master volume 0; both come back when it closes.
class AdsController : public engine::Component {
public:
    using Action = std::function<void()>;
    static constexpr const char* AD_CANVAS_NAME = "AdCanvas";
    // The holder name under which the panel holds the game's time.
    static constexpr const char* HOLDER = "fake_ad";

    // The instance, or null before one was created.
    static AdsController* Instance();

    // Rewarded ad unit ids per platform (game data), and the ones in use.
    std::vector<std::string> _rewardIdAndroid;
    std::vector<std::string> _rewardIdIos;
    std::vector<std::string> _rewardId;

    // The service has initialised: takes the ids, loads their adapters and starts the rewarded
    // videos on the first one (none when the list is empty).
    void Init(const std::string& id);
    void InitIds();
    void InitPlugins();

    // Opens the panel; each action may be empty, and the panel shows a button only for the
    // actions it has (finishing always). Each button runs its action, then closes the panel.
    void ShowFakeAd(const std::string& message, Action finishAction, Action cancelAction, Action skippAction);
    void CloseFakeAd();
    bool IsShowing() const { return _isShowing; }
    // True stands the game still and silent, false lets it go on.
    void SetIsShowing(bool showing);
    void SetTimeScale(bool pause);
    void StopAllSounds(bool enable);

    engine::GameObject* AdCanvas() const { return _adCanvasGO.Get(); }
    FakeAdsPanel* Panel() const { return _fakeAdevert.Get(); }

protected:
    void Awake() override;
    // Going while the panel is open lets the game go on.
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> _adCanvasGO;
    engine::Ref<FakeAdsPanel> _fakeAdevert;
    bool _isShowing = false;
};

}  // namespace fidgo
