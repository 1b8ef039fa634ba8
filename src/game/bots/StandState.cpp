/*
 * Feeds _standTime to the inherited timer, which reports nothing while paused or finished.
 */
#include "game/bots/StandState.h"

namespace fidgo {

StandState::StandState() : TimerState(EnemyStateType::Stand) {}

void StandState::Update() {
    if (StepTimer(_standTime)) OnNeedMoveAction.Invoke();
}

}  // namespace fidgo
