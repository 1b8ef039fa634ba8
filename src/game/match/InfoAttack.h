#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "game/match/TypeObject.h"

namespace fidgo {

// A hit, built by its sender and read by its receiver. The pop form carries the attacker's index
// and colour; the push form its type, the shove's direction (its length the starting speed) and
// force (the shove's duration). Fields a form does not set are zero.
class InfoAttack {
public:
    InfoAttack() = default;
    InfoAttack(int characterId, const engine::Color& attackColor)
        : _attackColor(attackColor), _characterId(characterId) {}
    InfoAttack(fidgo::TypeObject attackTypeObject, const glm::vec3& direction, float force)
        : _attackTypeObject(attackTypeObject), _direction(direction), _force(force) {}

    fidgo::TypeObject AttackTypeObject() const { return _attackTypeObject; }
    const engine::Color& AttackColor() const { return _attackColor; }
    const glm::vec3& Direction() const { return _direction; }
    float Force() const { return _force; }
    int CharacterId() const { return _characterId; }

private:
    fidgo::TypeObject _attackTypeObject = fidgo::TypeObject::None;
    engine::Color _attackColor{0, 0, 0, 0};
    glm::vec3 _direction{0.0f};
    float _force = 0;
    int _characterId = 0;
};

}  // namespace fidgo
