#pragma once

#include <cstdint>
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

private:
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

}  // namespace fidgo
