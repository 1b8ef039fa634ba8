/*
 * Tags the state as Idle and adds no behaviour of its own.
 */
#include "game/bots/IdleState.h"

namespace fidgo {

IdleState::IdleState() : EnemyState(EnemyStateType::Idle) {}

}  // namespace fidgo
