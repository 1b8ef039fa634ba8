#pragma once

#include <functional>

#include "game/ui/framework/GUIScreen.h"

namespace fidgo {

// A continue offer after a failed match: a rewarded video buys the continue.
class ScreenExtraOffer : public GUIScreen {
public:
    // Called after a video was watched to the end.
    std::function<void()> OnSuccessWatch;
    // Called when the offer was refused, the video skipped or failed, or the offer ran out.
    std::function<void()> OnFail;
};

}  // namespace fidgo
