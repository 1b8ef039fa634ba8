/*
 * Brackets a state's active time so that both hooks run while it is enabled.
 */
#include "game/bots/EnemyState.h"

namespace fidgo {

void EnemyState::ActivateState() {
    SetEnabled(true);
    OnStart();
}

void EnemyState::DeactivateState() {
    OnFinish();
    SetEnabled(false);
}

}  // namespace fidgo
