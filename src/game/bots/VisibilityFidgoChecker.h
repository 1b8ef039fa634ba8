#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/bots/VisibilityChecker.h"

namespace engine {
class Transform;
}

namespace fidgo {

class FidgoObject;

// Chooses the bubble a bot goes for: the nearest raised one it does not own.
class VisibilityFidgoChecker : public VisibilityChecker {
public:
    using VisibilityChecker::Init;
    // Every bubble of the arena in location order, and the owning bot's character index.
    void Init(const std::vector<FidgoObject*>& fidgosList, int idCharacter);

    // Chooses the nearest raised bubble whose owner is not this bot, or the nearest such bubble
    // still down when none is raised; ties go to the earlier bubble in list order. With isLastIgnore the current target is passed over, and
    // when it is the first candidate nothing is chosen at all. False, with no target, when
    // nothing is chosen.
    bool GetPoint(bool isLastIgnore);
    engine::Transform* TargetTransform() const { return _targetTransform.Get(); }
    bool IsNeedMove() const { return _isNeedMove; }

private:
    void ClearTarget();

    std::vector<engine::Ref<FidgoObject>> _fidgosList;
    engine::Ref<engine::Transform> _targetTransform;
    int _currentIdCharacter = 0;
    bool _isNeedMove = false;
};

}  // namespace fidgo
