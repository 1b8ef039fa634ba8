#pragma once

#include "engine/core/Event.h"
#include "game/bots/TimerState.h"

namespace fidgo {

// Down after a fall: once _fallTime has passed it asks, on every frame step, to get up.
class FallState : public TimerState {
public:
    engine::Event<> OnUpAction;

    FallState();

    // The bot's data, in seconds.
    float _fallTime = 0;

protected:
    void Update() override;
};

}  // namespace fidgo
