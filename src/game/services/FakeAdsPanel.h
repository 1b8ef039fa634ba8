#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace fidgo {

// The test video panel: it plays the part of the rewarded-video service while the runtime switch
// FakeAds is on, with a button per outcome. Close finishes the video, skip skips it, cancel
// fails it; each runs its action, then `close`. Init shows the skip and cancel buttons only for
// the actions it is given.
//
// A panel answers once: a button forgets every action it was given, so a later press, or the
// panel's end, runs nothing of that request. A panel that goes while it waits for a press
// cancels: it runs the cancel action and `close`.
class FakeAdsPanel : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Button> SkippButton;
    engine::Ref<engine::Button> CancelButton;
    engine::Ref<engine::Text> fakeAdevertText;

    void Init(const std::string& message, Action finishAction, Action cancelAction, Action skippAction, Action close);
    // Whether a request waits for a press.
    bool IsWaiting() const { return static_cast<bool>(close); }

    Action finishAction;
    Action cancelAction;
    Action skippAction;
    Action close;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Runs the action the button stands for, then `close`, forgetting the request first.
    void Press(Action FakeAdsPanel::*chosen);
};

}  // namespace fidgo
