#pragma once

#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>
#include <glm/vec3.hpp>

namespace engine {

struct ColliderProxy;

// Static sphere triggers kept out of Bullet: a uniform grid over x and z of spheres that stand
// still, asked once a step by every collider of a body. A field of bubbles has about 1,500 of
// them and a few dozen moving sensors; in Bullet's broadphase every one of them costs a proxy and
// pairs to sort and test each step, here a moving collider looks at the few cells it covers.
//
// Overlap queries read a packed copy of the grid, made again at the first query after a change:
// each sphere once, in the cell of its centre, with what the test needs beside it, and the
// query's box grown by the largest radius. A field that stands still (a bubble field does) is
// packed once.
//
// A sphere overlaps a shape when they touch or cross. The shapes colliders of bodies have are
// tested exactly: spheres, capsules, boxes and cylinders along any of their axes. A sphere larger
// than a cell is filed in every cell it covers; the grid grows as spheres are placed beyond it,
// and spheres too far out for the grid are kept apart and tested by every query.
class StaticTriggerField {
public:
    struct RayHit {
        float fraction;  // along the segment, 0..1
        const ColliderProxy* proxy;
        glm::vec3 normal;
    };

    explicit StaticTriggerField(float cellSize = 1.0f);

    // The proxy's place in the field is kept in `proxy.fieldIndex` (-1 outside the field).
    void Add(ColliderProxy& proxy, const glm::vec3& center, float radius);
    void Remove(ColliderProxy& proxy);
    void Place(ColliderProxy& proxy, const glm::vec3& center, float radius);
    std::size_t Count() const { return _entries.size() - _free.size(); }
    // The layers (as a mask) at least one sphere is on.
    std::uint32_t Layers() const { return _layers; }

    // Appends the spheres that overlap `shape` at `pose` and whose layer is in `layerMask`, each
    // once. Shapes other than spheres, capsules, boxes and cylinders find nothing.
    void Overlapping(const btCollisionShape& shape, const btTransform& pose, std::uint32_t layerMask,
                     std::vector<ColliderProxy*>& found) const;
    // Appends the spheres on the layers of `layerMask` that the segment from `from` to `to`
    // enters; a segment that starts inside a sphere does not hit it.
    void Raycast(const glm::vec3& from, const glm::vec3& to, std::uint32_t layerMask, std::vector<RayHit>& hits) const;

private:
    struct Entry {
        ColliderProxy* proxy = nullptr;  // null while the entry is free
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        std::uint32_t layerBit = 0;
        bool outside = false;  // kept apart from the grid
        // The last query that looked at it: a sphere filed in several cells is tested once.
        mutable std::uint64_t seen = 0;
    };
    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // inclusive; empty when x1 < x0
    };

    // The cells the box covers, or nothing (an empty range) when it is not finite.
    CellRange CellsOf(const glm::vec3& min, const glm::vec3& max) const;
    CellRange RangeOf(const Entry& entry) const;
    CellRange Grid() const { return {_originX, _originZ, _originX + _sizeX - 1, _originZ + _sizeZ - 1}; }
    std::size_t CellIndex(int x, int z) const {
        return static_cast<std::size_t>(z - _originZ) * static_cast<std::size_t>(_sizeX) +
               static_cast<std::size_t>(x - _originX);
    }
    // Files the entry in its cells, growing the grid (or keeping the entry apart) as needed.
    void File(int index);
    void Unfile(int index);
    // Lays the grid out anew over `range` and files every entry in it.
    void Rebuild(const CellRange& range);
    // Calls visit(entry) once for every sphere that may meet the box.
    template <class Visitor>
    void Visit(const glm::vec3& min, const glm::vec3& max, Visitor&& visit) const;
    void Pack() const;

    float _cellSize;
    std::vector<Entry> _entries;
    std::vector<int> _free;
    std::vector<int> _outside;
    std::uint32_t _layers = 0;
    int _layerCounts[32] = {};
    // _sizeX by _sizeZ cells from cell (_originX, _originZ), each with the entries filed in it.
    std::vector<std::vector<int>> _cells;
    int _originX = 0;
    int _originZ = 0;
    int _sizeX = 0;
    int _sizeZ = 0;
    mutable std::uint64_t _query = 0;

    // The packed copy: the spheres of cell c are _packed[_packedStart[c] .. _packedStart[c + 1]);
    // those too large for it or off the grid are in _wide, which every query tests.
    struct Packed {
        glm::vec3 center;
        float radius;
        std::uint32_t layerBit;
        ColliderProxy* proxy;
    };
    mutable std::vector<std::uint32_t> _packedStart;
    mutable std::vector<Packed> _packed;
    mutable std::vector<Packed> _wide;
    mutable float _packedReach = 0.0f;
    mutable bool _packedStale = true;
};

}  // namespace engine
