#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace fidgo {

class FidgoObject;

// The arena's bubbles where the location placed them, sorted into square cells of the ground, so
// that a search looks at the bubbles around a point instead of all of them. Bubbles do not move:
// their positions are taken once, when the grid is built. Every bot of a match searches the same
// bubbles, so they share one grid (see Shared) instead of holding a copy each.
class BubbleGrid {
public:
    static constexpr float CELL_SIZE = 1.0f;  // about four bubbles to a cell on the usual arenas

    explicit BubbleGrid(const std::vector<FidgoObject*>& bubbles);

    // The grid of exactly these bubbles at their present positions: the one built last when it
    // still matches, else a new one. Grids live as long as a holder keeps them.
    static std::shared_ptr<const BubbleGrid> Shared(const std::vector<FidgoObject*>& bubbles);

    std::size_t Size() const { return _bubbles.size(); }
    FidgoObject* Bubble(std::size_t index) const { return _bubbles[index].Get(); }
    const glm::vec3& Position(std::size_t index) const { return _positions[index]; }

    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    float MinX() const { return _minX; }
    float MinZ() const { return _minZ; }
    // The column and row of the cell a point lies over, clamped to the grid.
    int ColumnOf(float x) const { return CellOf(x - _minX, _columns); }
    int RowOf(float z) const { return CellOf(z - _minZ, _rows); }
    // Bubble indices in a cell, in list order.
    std::span<const std::uint32_t> Cell(int column, int row) const;

    // The bubble of least `cost(index)` (a float), ties to the lower index, or -1 when no cost
    // is below infinity. Searched in rings of cells around `position`, so a cost must never be
    // less than the bubble's horizontal distance from `position`; infinity (or NaN) leaves a
    // bubble out.
    template <class Cost>
    long Cheapest(const glm::vec3& position, Cost&& cost) const;

private:
    // Whatever lies outside the square of cells `ring` steps around (column, row) is at least
    // this far from `position` horizontally.
    float OutsideRing(const glm::vec3& position, int column, int row, int ring) const;
    bool Matches(const std::vector<FidgoObject*>& bubbles) const;
    static int CellOf(float offset, int count);

    std::vector<engine::Ref<FidgoObject>> _bubbles;
    std::vector<glm::vec3> _positions;
    // Cell c holds _cellBubbles[_cellStarts[c] .. _cellStarts[c + 1]); cells row by row from
    // (_minX, _minZ).
    std::vector<std::uint32_t> _cellStarts;
    std::vector<std::uint32_t> _cellBubbles;
    float _minX = 0.0f;
    float _minZ = 0.0f;
    int _columns = 0;
    int _rows = 0;
};

template <class Cost>
long BubbleGrid::Cheapest(const glm::vec3& position, Cost&& cost) const {
    // Stops a little later than the bound alone allows: a cost that rounds just under the
    // distance must not end the search early.
    constexpr float SLACK = 1e-3f;
    long best = -1;
    float bestCost = std::numeric_limits<float>::infinity();
    auto consider = [&](std::uint32_t index) {
        const float c = cost(static_cast<std::size_t>(index));
        if (c < bestCost || (c == bestCost && best >= 0 && static_cast<long>(index) < best)) {
            best = static_cast<long>(index);
            bestCost = c;
        }
    };
    if (_bubbles.empty()) return best;
    const int centreColumn = ColumnOf(position.x);
    const int centreRow = RowOf(position.z);
    const int rings = std::max({centreColumn, _columns - 1 - centreColumn, centreRow, _rows - 1 - centreRow});
    for (int ring = 0; ring <= rings; ++ring) {
        for (int row = centreRow - ring; row <= centreRow + ring; ++row) {
            if (row < 0 || row >= _rows) continue;
            const bool edgeRow = row == centreRow - ring || row == centreRow + ring;
            for (int column = centreColumn - ring; column <= centreColumn + ring; column += edgeRow ? 1 : 2 * ring) {
                if (column >= 0 && column < _columns) {
                    for (const std::uint32_t index : Cell(column, row)) consider(index);
                }
                if (ring == 0) break;
            }
        }
        if (best >= 0 && bestCost + SLACK < OutsideRing(position, centreColumn, centreRow, ring)) break;
    }
    return best;
}

}  // namespace fidgo
