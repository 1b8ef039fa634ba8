#include "game/bots/VisibilityFidgoChecker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "game/match/FidgoObject.h"

namespace fidgo {
void VisibilityFidgoChecker::Init(const std::vector<FidgoObject*>& fidgosList, int idCharacter) {
    _grid = BubbleGrid::Shared(fidgosList);
    _currentIdCharacter = idCharacter;
    _isNeedMove = false;
}

void VisibilityFidgoChecker::ClearTarget() {
    _isNeedMove = false;
    _targetTransform.Reset();
}

bool VisibilityFidgoChecker::IsCandidate(std::size_t index, bool raisedOnly) const {
    const FidgoObject* fidgo = _grid->Bubble(index);
    return fidgo != nullptr && fidgo->OwnerObject() != _currentIdCharacter && (!raisedOnly || fidgo->CanPop());
}

std::size_t VisibilityFidgoChecker::First(bool raisedOnly) const {
    std::size_t first = 0;
    while (first < _grid->Size() && !IsCandidate(first, raisedOnly)) ++first;
    return first;
}

long VisibilityFidgoChecker::Nearest(const glm::vec3& position, std::size_t skip, bool raisedOnly) const {
    const BubbleGrid& grid = *_grid;
    return grid.Cheapest(position, [&](std::size_t index) {
        if (index == skip || !IsCandidate(index, raisedOnly)) return std::numeric_limits<float>::infinity();
        return glm::distance(position, grid.Position(index));
    });
}

bool VisibilityFidgoChecker::GetPoint(bool isLastIgnore) {
    // A raised bubble can be taken on arrival; one still down only once it rises, so the bot
    // runs for those only when no other is left (else it paces between sunk ones).
    if (!_grid) {
        ClearTarget();
        return false;
    }
    bool raisedOnly = true;
    std::size_t first = First(raisedOnly);
    if (first == _grid->Size()) {
        raisedOnly = false;
        first = First(raisedOnly);
    }
    if (first == _grid->Size()) {
        ClearTarget();
        return false;
    }
    engine::Transform* last = _targetTransform.Get();
    if (isLastIgnore && _grid->Bubble(first)->GetTransform() == last) {
        ClearTarget();
        return false;
    }
    const std::size_t skip = isLastIgnore && last != nullptr ? _targetIndex : _grid->Size();
    const long nearest = Nearest(GetTransform()->GetPosition(), skip, raisedOnly);
    // Nothing is nearer than a distance that is not a number: the first candidate stands.
    _targetIndex = nearest >= 0 ? static_cast<std::size_t>(nearest) : first;
    _targetTransform.Reset(_grid->Bubble(_targetIndex)->GetTransform());
    _isNeedMove = true;
    return true;
}

}  // namespace fidgo
