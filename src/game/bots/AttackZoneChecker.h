#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace fidgo {

// The attack zone around a bot and the draw that allows an attack.
class AttackZoneChecker : public engine::Component {
public:
    void Init(engine::Transform* target, float distance, float changeAttack);
    void Init(engine::Transform* target);
    engine::Transform* Target() const { return _target.Get(); }
    float Distance() const { return _distance; }
    float ChangeAttack() const { return _changeAttack; }

    void UpdateDistanceAttack(float distance) { _distance = distance; }
    // A uniform draw in [0, 1] below _changeAttack.
    bool CheckCanAttack() const;
    bool CheckCanAttack(float distance) const { return distance <= _distance; }

private:
    engine::Ref<engine::Transform> _target;
    float _distance = 0;
    float _changeAttack = 0;
};

}  // namespace fidgo
