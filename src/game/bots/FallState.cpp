/*
 * Steps the timer against _fallTime and raises OnUpAction when it reports true.
 */
#include "game/bots/FallState.h"

namespace fidgo {

FallState::FallState() : TimerState(EnemyStateType::Fall) {}

void FallState::Update() {
    if (StepTimer(_fallTime)) OnUpAction.Invoke();
}

}  // namespace fidgo
