#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/LayerMask.h"
#include "game/bots/VisibilityChecker.h"

namespace fidgo {

// Sight plus a clear line to the target within attack range.
class VisibilityAndAttackChecker : public VisibilityChecker {
public:
    using VisibilityChecker::Init;
    void Init(IDamageReceiver* target, float distanceVisible, float distanceAttack);

    // Within _distanceAttack, a ray toward the target (twice that long, from the checker plus
    // _offsetRaycast, against _layerMask) hits something; whatever it hits counts.
    bool CheckAttack() const;

    // The bot's data.
    float _distanceAttack = 0;
    std::uint32_t _layerMask = engine::LayerMask::ALL;
    glm::vec3 _offsetRaycast{0.0f};
};

}  // namespace fidgo
