/*
 * Tags the state as Death and adds no behaviour of its own.
 */
#include "game/bots/DeathState.h"

namespace fidgo {

DeathState::DeathState() : EnemyState(EnemyStateType::Death) {}

}  // namespace fidgo
