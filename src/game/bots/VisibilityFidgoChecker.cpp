#include "game/bots/VisibilityFidgoChecker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "game/match/FidgoObject.h"

namespace fidgo {
namespace {

// About four bubbles to a cell on the usual grids.
constexpr float CELL_SIZE = 1.0f;

}  // namespace

void VisibilityFidgoChecker::Init(const std::vector<FidgoObject*>& fidgosList, int idCharacter) {
    _fidgosList.assign(fidgosList.begin(), fidgosList.end());
    _currentIdCharacter = idCharacter;
    _isNeedMove = false;

    _positions.clear();
    _cells.clear();
    _columns = _rows = 0;
    if (fidgosList.empty()) return;
    float maxX = -std::numeric_limits<float>::infinity();
    float maxZ = maxX;
    _gridMinX = _gridMinZ = std::numeric_limits<float>::infinity();
    for (const FidgoObject* fidgo : fidgosList) {
        const glm::vec3 position = fidgo->GetTransform()->GetPosition();
        _positions.push_back(position);
        _gridMinX = std::min(_gridMinX, position.x);
        _gridMinZ = std::min(_gridMinZ, position.z);
        maxX = std::max(maxX, position.x);
        maxZ = std::max(maxZ, position.z);
    }
    _columns = static_cast<int>((maxX - _gridMinX) / CELL_SIZE) + 1;
    _rows = static_cast<int>((maxZ - _gridMinZ) / CELL_SIZE) + 1;
    _cells.resize(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows));
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        const int column = std::min(static_cast<int>((_positions[i].x - _gridMinX) / CELL_SIZE), _columns - 1);
        const int row = std::min(static_cast<int>((_positions[i].z - _gridMinZ) / CELL_SIZE), _rows - 1);
        _cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) + static_cast<std::size_t>(column)]
            .push_back(i);
    }
}

void VisibilityFidgoChecker::ClearTarget() {
    _isNeedMove = false;
    _targetTransform.Reset();
}

bool VisibilityFidgoChecker::IsCandidate(std::size_t index, bool raisedOnly) const {
    const FidgoObject* fidgo = _fidgosList[index].Get();
    return fidgo != nullptr && fidgo->OwnerObject() != _currentIdCharacter && (!raisedOnly || fidgo->CanPop());
}

std::size_t VisibilityFidgoChecker::First(bool raisedOnly) const {
    std::size_t first = 0;
    while (first < _fidgosList.size() && !IsCandidate(first, raisedOnly)) ++first;
    return first;
}

long VisibilityFidgoChecker::Nearest(const glm::vec3& position, std::size_t skip, bool raisedOnly) const {
    long best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    auto consider = [&](std::size_t index) {
        if (index == skip || !IsCandidate(index, raisedOnly)) return;
        const float distance = glm::distance(position, _positions[index]);
        if (distance < bestDistance || (distance == bestDistance && static_cast<long>(index) < best)) {
            best = static_cast<long>(index);
            bestDistance = distance;
        }
    };
    // Rings of cells around the bot's cell, until every cell left is farther than the best.
    auto cellOf = [](float offset, int count) {
        const float cell = std::floor(offset / CELL_SIZE);
        return cell >= 0.0f ? static_cast<int>(std::min(cell, static_cast<float>(count - 1))) : 0;
    };
    const int centreColumn = cellOf(position.x - _gridMinX, _columns);
    const int centreRow = cellOf(position.z - _gridMinZ, _rows);
    const int rings = std::max({centreColumn, _columns - 1 - centreColumn, centreRow, _rows - 1 - centreRow});
    for (int ring = 0; ring <= rings; ++ring) {
        for (int row = centreRow - ring; row <= centreRow + ring; ++row) {
            if (row < 0 || row >= _rows) continue;
            const bool edgeRow = row == centreRow - ring || row == centreRow + ring;
            for (int column = centreColumn - ring; column <= centreColumn + ring; column += edgeRow ? 1 : 2 * ring) {
                if (column >= 0 && column < _columns) {
                    for (std::size_t index : _cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) +
                                                    static_cast<std::size_t>(column)]) {
                        consider(index);
                    }
                }
                if (ring == 0) break;
            }
        }
        // Whatever lies outside the rings so far is at least this far away (horizontally).
        const float left = _gridMinX + static_cast<float>(centreColumn - ring) * CELL_SIZE;
        const float right = _gridMinX + static_cast<float>(centreColumn + ring + 1) * CELL_SIZE;
        const float near = _gridMinZ + static_cast<float>(centreRow - ring) * CELL_SIZE;
        const float far = _gridMinZ + static_cast<float>(centreRow + ring + 1) * CELL_SIZE;
        const float outside = std::min({position.x - left, right - position.x, position.z - near, far - position.z});
        if (best >= 0 && bestDistance < outside) break;
    }
    return best;
}

bool VisibilityFidgoChecker::GetPoint(bool isLastIgnore) {
    // A raised bubble can be taken on arrival; one still down only once it rises, so the bot
    // runs for those only when no other is left (else it paces between sunk ones).
    bool raisedOnly = true;
    std::size_t first = First(raisedOnly);
    if (first == _fidgosList.size()) {
        raisedOnly = false;
        first = First(raisedOnly);
    }
    if (first == _fidgosList.size()) {
        ClearTarget();
        return false;
    }
    engine::Transform* last = _targetTransform.Get();
    if (isLastIgnore && _fidgosList[first]->GetTransform() == last) {
        ClearTarget();
        return false;
    }
    const std::size_t skip = isLastIgnore && last != nullptr ? _targetIndex : _fidgosList.size();
    const long nearest = Nearest(GetTransform()->GetPosition(), skip, raisedOnly);
    // Nothing is nearer than a distance that is not a number: the first candidate stands.
    _targetIndex = nearest >= 0 ? static_cast<std::size_t>(nearest) : first;
    _targetTransform.Reset(_fidgosList[_targetIndex]->GetTransform());
    _isNeedMove = true;
    return true;
}

}  // namespace fidgo
