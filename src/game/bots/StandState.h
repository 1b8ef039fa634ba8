#pragma once

#include "engine/core/Event.h"
#include "game/bots/TimerState.h"

namespace fidgo {

// Standing still: once _standTime has passed it asks, on every frame step, to move on.
class StandState : public TimerState {
public:
    engine::Event<> OnNeedMoveAction;

    StandState();

    // The bot's data, in seconds.
    float _standTime = 0;

protected:
    void Update() override;
};

}  // namespace fidgo
