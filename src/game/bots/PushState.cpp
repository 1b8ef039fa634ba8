/*
 * Ties a character's push movement to the life of the state: the start sets it going, finish and
 * pause stop it, and without a Push object only the flags change.
 */
#include "game/bots/PushState.h"

#include "game/characters/Push.h"

namespace fidgo {

PushState::PushState() : EnemyState(EnemyStateType::Push) {}

void PushState::Init(fidgo::Push* push) {
    _push = push;
    _isActivate = false;
}

void PushState::OnStart() {
    if (_push != nullptr) _push->StartMove();
    _isActivate = true;
    _isPause = false;
}

void PushState::OnFinish() {
    if (_push != nullptr) _push->StopMove();
    _isActivate = false;
}

void PushState::Pause() {
    _isPause = true;
    if (_push != nullptr) _push->StopMove();
}

void PushState::Resume() { _isPause = false; }

}  // namespace fidgo
