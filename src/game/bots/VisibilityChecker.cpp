/*
 * Measures the straight distance between its own transform and the target's, fetching the target
 * anew on each call because it may be absent.
 */
#include "game/bots/VisibilityChecker.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace fidgo {

void VisibilityChecker::Init(IDamageReceiver* target, float distanceVisible) {
    Init(target);
    _distanceVisible = distanceVisible;
}

void VisibilityChecker::Init(IDamageReceiver* target) { _target.Reset(target); }

bool VisibilityChecker::CheckLoseByDistance() const {
    IDamageReceiver* target = _target.Get();
    // No target is not a lost target: the caller gets false here.
    if (target == nullptr) return false;
    const float distance = glm::distance(GetTransform()->GetPosition(), target->Transform()->GetPosition());
    // With a sight distance of 10, a target 15 away is out of sight but not yet lost; at 20 it is.
    if (distance < 2 * _distanceVisible) return false;
    engine::Log::Errorf("Lose{}", distance);
    return true;
}

float VisibilityChecker::GetCurrentDistance() const {
    IDamageReceiver* target = _target.Get();
    // The huge value makes CheckVisibility fail for ordinary sight distances.
    if (target == nullptr) return std::numeric_limits<float>::max();
    return glm::distance(GetTransform()->GetPosition(), target->Transform()->GetPosition());
}

}  // namespace fidgo
