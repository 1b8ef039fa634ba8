#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/ScreenExtraOffer.h"

namespace fidgo {

// The offer of more time after the timer ran out with the player behind.
class ScreenExtraTime : public ScreenExtraOffer {
public:
    // The seconds the offer shows, and its label with the pattern of _addTimeKey ({0}: seconds).
    float _addTime = 15.0f;
    engine::Ref<engine::Text> _addTimeText;
    std::string _addTimeKey;

protected:
    void Awake() override;
};

}  // namespace fidgo
