#pragma once

#include "game/bots/EnemyState.h"

namespace fidgo {

// The bot stands by: the state between a direct reset of the controller and its next decision.
class IdleState : public EnemyState {
public:
    IdleState();
};

}  // namespace fidgo
