/*
 * Stores one callback per trigger event and keeps the matching contact hook on just while that
 * callback is set. The three setters go through Set, and a new callback replaces the old one
 * instead of joining it.
 */
#include "game/characters/TriggerEventReceiver.h"

#include <utility>

namespace fidgo {

TriggerEventReceiver::TriggerEventReceiver() {
    SetContactHook(HOOK_TRIGGER_ENTER | HOOK_TRIGGER_STAY | HOOK_TRIGGER_EXIT, false);
}

void TriggerEventReceiver::SetEnterAction(Action action) { Set(_enterAction, std::move(action), HOOK_TRIGGER_ENTER); }

void TriggerEventReceiver::SetStayAction(Action action) { Set(_stayAction, std::move(action), HOOK_TRIGGER_STAY); }

void TriggerEventReceiver::SetExitAction(Action action) { Set(_exitAction, std::move(action), HOOK_TRIGGER_EXIT); }

void TriggerEventReceiver::Set(Action& slot, Action action, unsigned hook) {
    slot = std::move(action);
    // An empty std::function converts to false, so passing nullptr both drops the callback and
    // switches its hook off.
    SetContactHook(hook, static_cast<bool>(slot));
}

void TriggerEventReceiver::OnTriggerEnter(engine::Collider& other) {
    if (_enterAction) _enterAction(other);
}

void TriggerEventReceiver::OnTriggerStay(engine::Collider& other) {
    if (_stayAction) _stayAction(other);
}

void TriggerEventReceiver::OnTriggerExit(engine::Collider& other) {
    if (_exitAction) _exitAction(other);
}

}  // namespace fidgo
