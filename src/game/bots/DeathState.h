#pragma once

#include "game/bots/EnemyState.h"

namespace fidgo {

// Marks a dead bot. The controller never enters it: a death has no character state.
class DeathState : public EnemyState {
public:
    DeathState();
};

}  // namespace fidgo
