/*
 * Keeps a bot's attack target, range and chance, and answers two separate questions: whether a
 * distance is in range and whether a random draw allows the attack. Neither check looks at the
 * target or at the other check.
 */
#include "game/bots/AttackZoneChecker.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace fidgo {

void AttackZoneChecker::Init(engine::Transform* target, float distance, float changeAttack) {
    Init(target);
    _distance = distance;
    _changeAttack = changeAttack;
}

void AttackZoneChecker::Init(engine::Transform* target) { _target.Reset(target); }

// With 0.2 about one draw in five passes; with 0 none does. Each call draws anew.
bool AttackZoneChecker::CheckCanAttack() const { return engine::Random::Value() < _changeAttack; }

}  // namespace fidgo
