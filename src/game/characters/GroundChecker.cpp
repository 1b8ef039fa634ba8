/*
 * Turns trigger contacts at a character's feet into one landing per jump. Jump clears both flags,
 * SetNeedCheck(true) arms the detector again, and the first contact after that grounds the
 * character and shuts out further contacts until the next Jump.
 */
#include "game/characters/GroundChecker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/characters/Character.h"
#include "game/match/IDamageReceiver.h"

namespace fidgo {

void GroundChecker::Init(Character* character, const engine::Color& stepColor) {
    _currentCharacter = character;
    _stepColor = stepColor;
    _needCheck = true;
}

void GroundChecker::Jump() {
    _isGround = false;
    _needCheck = false;
}

// Contacts count even while the component is disabled during a jump's take-off: NeedCheck is
// what gates them.
void GroundChecker::OnTriggerEnter(engine::Collider& other) {
    if (!_needCheck || _isGround) return;
    IDamageReceiver* receiver = other.GetGameObject()->GetComponent<IDamageReceiver>();
    if (receiver != nullptr && receiver->GetTypeObject() == TypeObject::Fidgo && _currentCharacter != nullptr) {
        receiver->GetDamage(InfoAttack(_currentCharacter->IndexCharacter(), _stepColor));
    }
    _isGround = true;
}

// Catches a contact that began before the detector was armed: its enter event has already passed,
// so staying in touch grounds the character, though without popping a bubble.
void GroundChecker::OnTriggerStay(engine::Collider&) {
    if (!_needCheck || _isGround) return;
    _isGround = true;
}

}  // namespace fidgo
