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
    std::vector<engine::Transform*> candidates;
    for (const auto& ref : _fidgosList) {
        const FidgoObject* fidgo = ref.Get();
        if (fidgo != nullptr && fidgo->OwnerObject() != _currentIdCharacter) candidates.push_back(fidgo->GetTransform());
    }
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
