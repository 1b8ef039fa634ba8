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
    long best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    auto consider = [&](std::size_t index) {
        if (index == skip || !IsCandidate(index, raisedOnly)) return;
        const float distance = glm::distance(position, grid.Position(index));
        if (distance < bestDistance || (distance == bestDistance && static_cast<long>(index) < best)) {
            best = static_cast<long>(index);
            bestDistance = distance;
        }
    };
    // Rings of cells around the bot's cell, until every cell left is farther than the best.
    const float cellSize = BubbleGrid::CELL_SIZE;
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    const int centreColumn = grid.ColumnOf(position.x);
    const int centreRow = grid.RowOf(position.z);
    const int rings = std::max({centreColumn, columns - 1 - centreColumn, centreRow, rows - 1 - centreRow});
    for (int ring = 0; ring <= rings; ++ring) {
        for (int row = centreRow - ring; row <= centreRow + ring; ++row) {
            if (row < 0 || row >= rows) continue;
            const bool edgeRow = row == centreRow - ring || row == centreRow + ring;
            for (int column = centreColumn - ring; column <= centreColumn + ring; column += edgeRow ? 1 : 2 * ring) {
                if (column >= 0 && column < columns) {
                    for (const std::uint32_t index : grid.Cell(column, row)) consider(index);
                }
                if (ring == 0) break;
            }
        }
        // Whatever lies outside the rings so far is at least this far away (horizontally).
        const float left = grid.MinX() + static_cast<float>(centreColumn - ring) * cellSize;
        const float right = grid.MinX() + static_cast<float>(centreColumn + ring + 1) * cellSize;
        const float near = grid.MinZ() + static_cast<float>(centreRow - ring) * cellSize;
        const float far = grid.MinZ() + static_cast<float>(centreRow + ring + 1) * cellSize;
        const float outside = std::min({position.x - left, right - position.x, position.z - near, far - position.z});
        if (best >= 0 && bestDistance < outside) break;
    }
    return best;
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
