#pragma once

#include "game/bots/EnemyState.h"

namespace fidgo {

// The bot is out of play: before the level starts, and whenever the game leaves the Game state.
class RoundEndState : public EnemyState {
public:
    RoundEndState();
};

}  // namespace fidgo
