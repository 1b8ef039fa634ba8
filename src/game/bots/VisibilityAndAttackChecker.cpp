/*
 * Extends the sight check with an attack check that measures the distance first and casts a ray
 * only when the target is in range. Without a target there is no attack.
 */
#include "game/bots/VisibilityAndAttackChecker.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace fidgo {

void VisibilityAndAttackChecker::Init(IDamageReceiver* target, float distanceVisible, float distanceAttack) {
    VisibilityChecker::Init(target, distanceVisible);
    _distanceAttack = distanceAttack;
}

bool VisibilityAndAttackChecker::CheckAttack() const {
    IDamageReceiver* target = _target.Get();
    if (target == nullptr) return false;
    const glm::vec3 position = GetTransform()->GetPosition();
    const glm::vec3 targetPosition = target->Transform()->GetPosition();
    if (glm::distance(position, targetPosition) > _distanceAttack) return false;
    // The direction runs between the two unshifted positions, so _offsetRaycast moves the ray
    // parallel to itself instead of aiming it anew.
    const glm::vec3 direction = engine::SafeNormalize(targetPosition - position);
    engine::RaycastHit hit;
    // With _distanceAttack 3, a target 4 away was refused above, while one 2 away gets a ray of
    // length 6.
    if (engine::Physics::Raycast(position + _offsetRaycast, direction, 2 * _distanceAttack, _layerMask, hit)) {
        engine::Log::Info("Did Hit");
        return true;
    }
    engine::Log::Info("Did not Hit");
    return false;
}

}  // namespace fidgo
