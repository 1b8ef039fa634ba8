#include "game/bots/VisibilityFidgoChecker.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "game/match/FidgoObject.h"

namespace fidgo {

void VisibilityFidgoChecker::Init(const std::vector<FidgoObject*>& fidgosList, int idCharacter) {
    _fidgosList.assign(fidgosList.begin(), fidgosList.end());
    _currentIdCharacter = idCharacter;
    _isNeedMove = false;
}

void VisibilityFidgoChecker::ClearTarget() {
    _isNeedMove = false;
    _targetTransform.Reset();
}

bool VisibilityFidgoChecker::GetPoint(bool isLastIgnore) {
    // A raised bubble can be taken on arrival; one still down only once it rises, so the bot
    // runs for those only when no other is left (else it paces between sunk ones).
    std::vector<engine::Transform*> candidates;
    std::vector<engine::Transform*> sunk;
    for (const auto& ref : _fidgosList) {
        const FidgoObject* fidgo = ref.Get();
        if (fidgo == nullptr || fidgo->OwnerObject() == _currentIdCharacter) continue;
        (fidgo->CanPop() ? candidates : sunk).push_back(fidgo->GetTransform());
    }
    if (candidates.empty()) candidates.swap(sunk);
    if (candidates.empty()) {
        ClearTarget();
        return false;
    }
    engine::Transform* last = _targetTransform.Get();
    if (isLastIgnore && candidates.front() == last) {
        ClearTarget();
        return false;
    }
    const glm::vec3 position = GetTransform()->GetPosition();
    std::size_t best = 0;
    float bestDistance = glm::distance(position, candidates.front()->GetPosition());
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        if (isLastIgnore && candidates[i] == last) continue;
        const float distance = glm::distance(position, candidates[i]->GetPosition());
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    _targetTransform.Reset(candidates[best]);
    _isNeedMove = true;
    return true;
}

}  // namespace fidgo
