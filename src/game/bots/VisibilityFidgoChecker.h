#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/bots/BubbleGrid.h"
#include "game/bots/VisibilityChecker.h"

namespace engine {
class Transform;
}

namespace fidgo {

class FidgoObject;

// Chooses the bubble a bot goes for: the nearest raised one it does not own, searched in the grid
// of the arena's bubbles that all bots share (taken at Init).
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
    // Whether bubble `index` can be chosen: it still exists, this bot does not own it and, with
    // `raisedOnly`, it is raised.
    bool IsCandidate(std::size_t index, bool raisedOnly) const;
    // The first candidate in list order, or the list's size.
    std::size_t First(bool raisedOnly) const;
    // The candidate nearest to `position` other than `skip` (ties to the lower index), or -1.
    long Nearest(const glm::vec3& position, std::size_t skip, bool raisedOnly) const;

    std::shared_ptr<const BubbleGrid> _grid;
    engine::Ref<engine::Transform> _targetTransform;
    std::size_t _targetIndex = 0;  // of the target in the list, while there is one
    int _currentIdCharacter = 0;
    bool _isNeedMove = false;
};

}  // namespace fidgo
