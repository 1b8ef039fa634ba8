/*
 * Sorts bubbles into square ground cells, stored as one flat index array plus the start of each
 * cell's slice. The constructor does all the sorting, and afterwards the grid is only read.
 * Cheapest, in the header, walks rings of cells through Cell and uses OutsideRing to know when no
 * farther cell can win. Shared lets several holders use one grid while the bubbles stay the same.
 */
#include "game/bots/BubbleGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "game/match/FidgoObject.h"

namespace fidgo {

BubbleGrid::BubbleGrid(const std::vector<FidgoObject*>& bubbles) {
    // An empty list leaves zero columns and rows and no cell starts, so Cell must not be called on
    // such a grid.
    if (bubbles.empty()) return;
    _bubbles.reserve(bubbles.size());
    _positions.reserve(bubbles.size());
    float maxX = -std::numeric_limits<float>::infinity();
    float maxZ = maxX;
    _minX = _minZ = std::numeric_limits<float>::infinity();
    for (FidgoObject* bubble : bubbles) {
        const glm::vec3 position = bubble->GetTransform()->GetPosition();
        _bubbles.emplace_back(bubble);
        _positions.push_back(position);
        _minX = std::min(_minX, position.x);
        _minZ = std::min(_minZ, position.z);
        maxX = std::max(maxX, position.x);
        maxZ = std::max(maxZ, position.z);
    }
    // The extra one gives the farthest bubble a cell: a span of 2.5 makes columns 0, 1 and 2, and
    // a span of 0 still makes one.
    _columns = static_cast<int>((maxX - _minX) / CELL_SIZE) + 1;
    _rows = static_cast<int>((maxZ - _minZ) / CELL_SIZE) + 1;

    // Count per cell, turn the counts into starts, then place the indices in list order.
    std::vector<std::uint32_t> cellOf(_positions.size());
    _cellStarts.assign(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows) + 1, 0);
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        cellOf[i] = static_cast<std::uint32_t>(RowOf(_positions[i].z)) * static_cast<std::uint32_t>(_columns) +
                    static_cast<std::uint32_t>(ColumnOf(_positions[i].x));
        // Counting one slot ahead lets the running sum yield starts: cells holding 2, 0 and 1
        // bubbles give 0, 2, 0, 1 and then 0, 2, 2, 3. The last entry closes the final cell.
        ++_cellStarts[cellOf[i] + 1];
    }
    for (std::size_t c = 1; c < _cellStarts.size(); ++c) _cellStarts[c] += _cellStarts[c - 1];
    // The write positions are a copy, because they advance with each bubble placed while
    // _cellStarts must stay as it is.
    std::vector<std::uint32_t> next(_cellStarts.begin(), _cellStarts.end() - 1);
    _cellBubbles.resize(_positions.size());
    for (std::size_t i = 0; i < _positions.size(); ++i) _cellBubbles[next[cellOf[i]]++] = static_cast<std::uint32_t>(i);
}

std::shared_ptr<const BubbleGrid> BubbleGrid::Shared(const std::vector<FidgoObject*>& bubbles) {
    // A weak pointer, so this cache does not keep a grid alive once its last holder lets go.
    static std::weak_ptr<const BubbleGrid> last;
    if (std::shared_ptr<const BubbleGrid> grid = last.lock(); grid && grid->Matches(bubbles)) return grid;
    auto grid = std::make_shared<const BubbleGrid>(bubbles);
    last = grid;
    return grid;
}

bool BubbleGrid::Matches(const std::vector<FidgoObject*>& bubbles) const {
    if (bubbles.size() != _bubbles.size()) return false;
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        // Order counts as well as identity, since callers refer to bubbles by index. Positions are
        // compared exactly, so any shift leads to a new grid.
        if (_bubbles[i].Get() != bubbles[i] || bubbles[i]->GetTransform()->GetPosition() != _positions[i]) return false;
    }
    return true;
}

int BubbleGrid::CellOf(float offset, int count) {
    const float cell = std::floor(offset / CELL_SIZE);
    // Clamped while still a float, as converting an out-of-range float to int is undefined. With 5
    // cells, an offset of 7.4 gives cell 4 and -0.3 gives 0; NaN also gives 0.
    return cell >= 0.0f ? static_cast<int>(std::min(cell, static_cast<float>(count - 1))) : 0;
}

float BubbleGrid::OutsideRing(const glm::vec3& position, int column, int row, int ring) const {
    const float left = _minX + static_cast<float>(column - ring) * CELL_SIZE;
    const float right = _minX + static_cast<float>(column + ring + 1) * CELL_SIZE;
    const float near = _minZ + static_cast<float>(row - ring) * CELL_SIZE;
    const float far = _minZ + static_cast<float>(row + ring + 1) * CELL_SIZE;
    // At x 2.3 in column 2, with _minX 0 and ring 1, the sides at 1 and 4 are 1.3 and 1.7 away. A
    // point outside the square gives a negative result, which keeps the search going.
    return std::min({position.x - left, right - position.x, position.z - near, far - position.z});
}

std::span<const std::uint32_t> BubbleGrid::Cell(int column, int row) const {
    const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) +
                             static_cast<std::size_t>(column);
    return {_cellBubbles.data() + _cellStarts[cell], _cellBubbles.data() + _cellStarts[cell + 1]};
}

}  // namespace fidgo
