#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/match/IDamageReceiver.h"

namespace fidgo {

// Watches a target character: is it within sight, has it been lost.
class VisibilityChecker : public engine::Component {
public:
    void Init(IDamageReceiver* target, float distanceVisible);
    void Init(IDamageReceiver* target);
    IDamageReceiver* Target() const { return _target.Get(); }

    bool CheckVisibility(float distance) const { return distance <= _distanceVisible; }
    // Lost once it is twice the sight distance away or more (reported to the error log).
    bool CheckLoseByDistance() const;
    // From the checker to the target; the largest finite float without a target.
    float GetCurrentDistance() const;

    // The bot's data.
    float _distanceVisible = 0;

protected:
    engine::Ref<IDamageReceiver> _target;
};

}  // namespace fidgo
