#include "game/characters/TriggerEventReceiver.h"

namespace fidgo {

void TriggerEventReceiver::OnTriggerEnter(engine::Collider& other) {
    if (OnEnterAction) OnEnterAction(other);
}

void TriggerEventReceiver::OnTriggerStay(engine::Collider& other) {
    if (OnStayAction) OnStayAction(other);
}

void TriggerEventReceiver::OnTriggerExit(engine::Collider& other) {
    if (OnExitAction) OnExitAction(other);
}

}  // namespace fidgo
