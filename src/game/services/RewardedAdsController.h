#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/services/ShowResult.h"

namespace fidgo {

// Shows rewarded videos and reports each request's outcome through exactly one of its three
// callbacks, on a later frame on the main thread, as a video provider does. One instance lives
// for the whole run: a second one destroys itself when created, and the first survives world
// loads.
//
// No video provider is connected yet: every request fails, reported on the next frame.
class RewardedAdsController : public engine::Component {
public:
    using Action = std::function<void()>;

    // The instance, or null before one was created.
    static RewardedAdsController* Instance();
    // The instance, created on a new object when there is none.
    static RewardedAdsController* GetOrCreate();

    // Localisation keys of toasts shown for a skipped or failed video; empty shows none.
    std::string _msgSkipped;
    std::string _msgError;

    // Any callback may be empty. A new request replaces the pending one's handler. A video
    // provider overrides this.
    virtual void ShowRewardedVideo(Action onSuccess, Action onFailed, Action onSkipped);

protected:
    void Awake() override;
    // Hands a result to the handler of the latest request.
    void Deliver(ShowResult result);

private:
    engine::Routine ReportNextFrame(ShowResult result);

    std::function<void(ShowResult)> _callback;
    engine::RoutineId _pendingReport = 0;
};

}  // namespace fidgo
