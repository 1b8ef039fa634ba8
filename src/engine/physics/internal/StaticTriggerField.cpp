/*
 * Holds spheres in a flat grid over x and z, and tells which of them a convex shape touches or a
 * ray enters. Add, Place and Remove keep the grid's cell lists current and mark a second, packed
 * layout as stale; Overlapping rebuilds that layout on its next use and reads only it, while
 * Raycast walks the cell lists through Visit. Spheres that fit no cell go to a separate list that
 * both queries also cover. The queries are const but write cached state (the packed arrays, the
 * visit stamps), so calls on one field must not overlap in time.
 */
#include "engine/physics/internal/StaticTriggerField.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderProxy.h"

namespace engine {
namespace {

// The grid grows by at least this many cells each way, so that a field filled sphere by sphere
// is laid out only a few times.
constexpr int GROWTH_CELLS = 16;
// Past this many cells the grid stops growing: what lies beyond is kept apart.
constexpr long long MAX_CELLS = 1 << 20;
// Cell coordinates stay well inside int.
constexpr float MAX_CELL_COORDINATE = 1e8f;

// A moving collider's shape in world space, as the field tests it.
struct Probe {
    // The kind decides which of the size fields below are filled; the others keep their defaults.
    enum class Kind { Sphere, Capsule, Box, Cylinder } kind = Kind::Sphere;
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};  // columns: the shape's local axes in world space
    glm::vec3 half{0.0f};  // boxes
    float radius = 0.0f;   // spheres, capsules, cylinders
    float halfHeight = 0.0f;
    int upAxis = 1;
};

// Returns false for a shape the field has no test for, such as a mesh; Overlapping then finds
// nothing for it. The pose must carry no scale, since Touches uses the transposed axes as their
// inverse.
bool MakeProbe(const btCollisionShape& shape, const btTransform& pose, Probe& probe) {
    probe.center = ToGlm(pose.getOrigin());
    const btMatrix3x3& basis = pose.getBasis();
    for (int axis = 0; axis < 3; ++axis) probe.axes[axis] = ToGlm(basis.getColumn(axis));
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            probe.kind = Probe::Kind::Sphere;
            probe.radius = static_cast<const btSphereShape&>(shape).getRadius();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            probe.kind = Probe::Kind::Capsule;
            probe.radius = capsule.getRadius();
            probe.halfHeight = capsule.getHalfHeight();
            probe.upAxis = capsule.getUpAxis();
            return true;
        }
        case BOX_SHAPE_PROXYTYPE:
            probe.kind = Probe::Kind::Box;
            // The margin is included so that the probe has the full size of the box, not the
            // shrunken core Bullet stores.
            probe.half = ToGlm(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
            return true;
        case CYLINDER_SHAPE_PROXYTYPE: {
            const auto& cylinder = static_cast<const btCylinderShape&>(shape);
            probe.kind = Probe::Kind::Cylinder;
            probe.upAxis = cylinder.getUpAxis();
            probe.radius = cylinder.getRadius();
            probe.halfHeight = cylinder.getHalfExtentsWithMargin()[probe.upAxis];
            return true;
        }
        default:
            return false;
    }
}

float DistanceSquared(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

// Whether a sphere at `c` of radius `r` touches or crosses the probe.
bool Touches(const Probe& probe, const glm::vec3& c, float r) {
    switch (probe.kind) {
        case Probe::Kind::Sphere: {
            const float reach = probe.radius + r;
            return DistanceSquared(c, probe.center) <= reach * reach;
        }
        case Probe::Kind::Capsule: {
            const glm::vec3 axis = probe.axes[probe.upAxis];
            // The nearest point on the segment between the cap centres. With half height 1 and
            // radius 0.5, a sphere of radius 0.5 standing 2 above the centre clamps to 1, leaving
            // a distance of 1 against a reach of 1: it just touches.
            const float along = std::clamp(glm::dot(c - probe.center, axis), -probe.halfHeight, probe.halfHeight);
            const float reach = probe.radius + r;
            return DistanceSquared(c, probe.center + axis * along) <= reach * reach;
        }
        case Probe::Kind::Box: {
            const glm::vec3 local = glm::transpose(probe.axes) * (c - probe.center);
            // A centre inside the box clamps to itself, so the distance is 0 and it counts as
            // touching.
            return DistanceSquared(local, glm::clamp(local, -probe.half, probe.half)) <= r * r;
        }
        case Probe::Kind::Cylinder: {
            // Finds the nearest point of the solid cylinder in its own axes, by clamping the
            // height and the radial part separately. With the axis along y, radius 1 and half
            // height 2, a centre at (3, 3, 0) has its nearest point at (1, 2, 0), so the squared
            // distance is 5: a sphere of radius 2 misses.
            const glm::vec3 local = glm::transpose(probe.axes) * (c - probe.center);
            glm::vec3 nearest = local;
            nearest[probe.upAxis] = std::clamp(local[probe.upAxis], -probe.halfHeight, probe.halfHeight);
            glm::vec3 radial = local;
            radial[probe.upAxis] = 0.0f;
            const float spread = glm::length(radial);
            // Within the radius the radial part is already nearest; the test also keeps a centre
            // on the axis from dividing by zero.
            if (spread > probe.radius) {
                const glm::vec3 rim = radial * (probe.radius / spread);
                for (int axis = 0; axis < 3; ++axis) {
                    if (axis != probe.upAxis) nearest[axis] = rim[axis];
                }
            }
            return DistanceSquared(local, nearest) <= r * r;
        }
    }
    return false;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

long long CellCount(int x0, int z0, int x1, int z1) {
    // Widened before subtracting: ranges may span some 2e8 cells each way, and their product does
    // not fit an int.
    return (static_cast<long long>(x1) - x0 + 1) * (static_cast<long long>(z1) - z0 + 1);
}

}  // namespace

StaticTriggerField::StaticTriggerField(float cellSize) : _cellSize(cellSize) { assert(cellSize > 0.0f); }

// The proxy must not be in the field yet; its `fieldIndex` is negative until then. Freed slots are
// reused, so the other proxies' indices stay valid.
void StaticTriggerField::Add(ColliderProxy& proxy, const glm::vec3& center, float radius) {
    assert(proxy.fieldIndex < 0 && LayerMask::IsValid(proxy.layer));
    int index;
    if (_free.empty()) {
        index = static_cast<int>(_entries.size());
        _entries.emplace_back();
    } else {
        index = _free.back();
        _free.pop_back();
    }
    Entry& entry = _entries[static_cast<std::size_t>(index)];
    entry = Entry{};
    // Has to be set before File, since a Rebuild started there skips entries without a proxy and
    // would lose this sphere.
    entry.proxy = &proxy;
    entry.center = center;
    entry.radius = radius;
    entry.layerBit = LayerMask::Of(proxy.layer);
    proxy.fieldIndex = index;
    if (_layerCounts[proxy.layer]++ == 0) _layers |= entry.layerBit;
    File(index);
    _packedStale = true;
}

void StaticTriggerField::Remove(ColliderProxy& proxy) {
    const int index = proxy.fieldIndex;
    assert(index >= 0 && _entries[static_cast<std::size_t>(index)].proxy == &proxy);
    Unfile(index);
    Entry& entry = _entries[static_cast<std::size_t>(index)];
    // The layer is read back from the bit stored by Add, so the counts stay balanced even if
    // `proxy.layer` has changed since.
    const int layer = std::countr_zero(entry.layerBit);
    if (--_layerCounts[layer] == 0) _layers &= ~entry.layerBit;
    entry.proxy = nullptr;
    _free.push_back(index);
    proxy.fieldIndex = -1;
    _packedStale = true;
    if (Count() == 0) {
        // An empty field starts the next world's grid afresh.
        _entries.clear();
        // Slots can be dropped only because no proxy holds an index any more.
        _free.clear();
        _outside.clear();
        _cells.clear();
        _sizeX = _sizeZ = 0;
    }
}

// Moves or resizes a sphere but keeps the layer recorded by Add; a new layer takes a Remove and an
// Add.
void StaticTriggerField::Place(ColliderProxy& proxy, const glm::vec3& center, float radius) {
    const int index = proxy.fieldIndex;
    assert(index >= 0 && _entries[static_cast<std::size_t>(index)].proxy == &proxy);
    // Must come before the new values are stored: Unfile works out the cells to clear from the
    // entry's current centre and radius.
    Unfile(index);
    Entry& entry = _entries[static_cast<std::size_t>(index)];
    entry.center = center;
    entry.radius = radius;
    File(index);
    _packedStale = true;
}

// Height is ignored. Values that are not finite give the empty range, which File recognises by x1
// < x0.
StaticTriggerField::CellRange StaticTriggerField::CellsOf(const glm::vec3& min, const glm::vec3& max) const {
    if (!Finite(min) || !Finite(max)) return {};
    auto cell = [this](float v) {
        // Clamped before the cast, which is undefined for values beyond int. The floor keeps cells
        // even across zero: with a cell size of 2, -0.5 lands in cell -1 and 0.5 in cell 0.
        return static_cast<int>(std::floor(std::clamp(v / _cellSize, -MAX_CELL_COORDINATE, MAX_CELL_COORDINATE)));
    };
    return {cell(min.x), cell(min.z), cell(max.x), cell(max.z)};
}

StaticTriggerField::CellRange StaticTriggerField::RangeOf(const Entry& entry) const {
    // Written so that a NaN radius fails as well as a negative one.
    if (!(entry.radius >= 0.0f)) return {};
    return CellsOf(entry.center - glm::vec3(entry.radius), entry.center + glm::vec3(entry.radius));
}

// Puts an entry into each cell its bounding square covers, growing the grid first if needed. An
// entry without a range, or one that would push the grid past MAX_CELLS, goes to `_outside`.
void StaticTriggerField::File(int index) {
    Entry& entry = _entries[static_cast<std::size_t>(index)];
    const CellRange range = RangeOf(entry);
    const CellRange grid = Grid();
    const bool empty = range.x1 < range.x0;
    const bool inside = !empty && _sizeX > 0 && range.x0 >= grid.x0 && range.z0 >= grid.z0 && range.x1 <= grid.x1 &&
                        range.z1 <= grid.z1;
    if (!inside && !empty) {
        CellRange grown = range;
        if (_sizeX > 0) {
            grown = {std::min(range.x0, grid.x0), std::min(range.z0, grid.z0), std::max(range.x1, grid.x1),
                     std::max(range.z1, grid.z1)};
        }
        // Growing by half the width keeps rebuilds rare as the field spreads. The first sphere,
        // covering cells -1..0, gives -17..16; one at 17..18 then widens x by 18 on the high side
        // only, to -17..36.
        const int growX = std::max(GROWTH_CELLS, (grown.x1 - grown.x0 + 1) / 2);
        const int growZ = std::max(GROWTH_CELLS, (grown.z1 - grown.z0 + 1) / 2);
        grown = {grown.x0 - (range.x0 < grid.x0 || _sizeX == 0 ? growX : 0),
                 grown.z0 - (range.z0 < grid.z0 || _sizeX == 0 ? growZ : 0),
                 grown.x1 + (range.x1 > grid.x1 || _sizeX == 0 ? growX : 0),
                 grown.z1 + (range.z1 > grid.z1 || _sizeX == 0 ? growZ : 0)};
        if (CellCount(grown.x0, grown.z0, grown.x1, grown.z1) <= MAX_CELLS) {
            // Rebuild files every live entry, this one included, so going on from here would file
            // it a second time.
            Rebuild(grown);
            return;
        }
    }
    if (!inside) {
        entry.outside = true;
        _outside.push_back(index);
        return;
    }
    entry.outside = false;
    for (int z = range.z0; z <= range.z1; ++z) {
        for (int x = range.x0; x <= range.x1; ++x) _cells[CellIndex(x, z)].push_back(index);
    }
}

// Relies on the centre, radius and grid being those the entry was last filed with.
void StaticTriggerField::Unfile(int index) {
    const Entry& entry = _entries[static_cast<std::size_t>(index)];
    if (entry.outside) {
        std::erase(_outside, index);
        return;
    }
    const CellRange range = RangeOf(entry);
    for (int z = range.z0; z <= range.z1; ++z) {
        for (int x = range.x0; x <= range.x1; ++x) std::erase(_cells[CellIndex(x, z)], index);
    }
}

// Cell positions depend on the grid's origin and size, so every live entry has to be filed again.
void StaticTriggerField::Rebuild(const CellRange& range) {
    _originX = range.x0;
    _originZ = range.z0;
    _sizeX = range.x1 - range.x0 + 1;
    _sizeZ = range.z1 - range.z0 + 1;
    _cells.assign(static_cast<std::size_t>(_sizeX) * static_cast<std::size_t>(_sizeZ), {});
    _outside.clear();
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].proxy != nullptr) File(static_cast<int>(i));
    }
}

// Hands each entry near the box to `visit` once. It covers the whole x-z rectangle, so a long
// diagonal ray also meets spheres far from its line; the visitor has to test them.
template <class Visitor>
void StaticTriggerField::Visit(const glm::vec3& min, const glm::vec3& max, Visitor&& visit) const {
    const std::uint64_t query = ++_query;
    for (const int index : _outside) visit(_entries[static_cast<std::size_t>(index)]);
    const CellRange range = CellsOf(min, max);
    const CellRange grid = Grid();
    const int x0 = std::max(range.x0, grid.x0), x1 = std::min(range.x1, grid.x1);
    const int z0 = std::max(range.z0, grid.z0), z1 = std::min(range.z1, grid.z1);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            for (const int index : _cells[CellIndex(x, z)]) {
                const Entry& entry = _entries[static_cast<std::size_t>(index)];
                // A sphere is listed in each cell it covers; the stamp of the current query marks
                // it as already handed out.
                if (entry.seen == query) continue;
                entry.seen = query;
                visit(entry);
            }
        }
    }
}

// Lays the spheres out in one array ordered by cell, each under its centre's cell only, so
// Overlapping needs no check for repeats. Spheres wider than a cell in radius, or outside the
// grid, go to `_wide`, which keeps `_packedReach` at no more than one cell.
void StaticTriggerField::Pack() const {
    _packedStale = false;
    const std::size_t cells = static_cast<std::size_t>(_sizeX) * static_cast<std::size_t>(_sizeZ);
    _packedStart.assign(cells + 1, 0);
    _packed.clear();
    _wide.clear();
    _packedReach = 0.0f;
    // The cell of a sphere's centre, or none when it goes with the wide ones.
    auto cellOf = [this](const Entry& entry, std::size_t& cell) {
        if (entry.outside || !(entry.radius <= _cellSize)) return false;
        const CellRange at = CellsOf(entry.center, entry.center);
        const CellRange grid = Grid();
        if (at.x1 < at.x0 || at.x0 < grid.x0 || at.x0 > grid.x1 || at.z0 < grid.z0 || at.z0 > grid.z1) return false;
        cell = CellIndex(at.x0, at.z0);
        return true;
    };
    for (const Entry& entry : _entries) {
        std::size_t cell;
        if (entry.proxy == nullptr) continue;
        if (cellOf(entry, cell)) {
            // Counts go one place up so that the running sum below turns them into starts: cells
            // holding 2, 0 and 1 spheres give 0, 2, 2, 3, and cell c spans from entry c to entry c
            // + 1.
            ++_packedStart[cell + 1];
            _packedReach = std::max(_packedReach, entry.radius);
        } else {
            _wide.push_back({entry.center, entry.radius, entry.layerBit, entry.proxy});
        }
    }
    for (std::size_t c = 0; c < cells; ++c) _packedStart[c + 1] += _packedStart[c];
    _packed.resize(_packedStart[cells]);
    // Write positions per cell, advanced as spheres are stored; the starts themselves must stay
    // intact for the queries.
    std::vector<std::uint32_t> next(_packedStart.begin(), _packedStart.end() - 1);
    for (const Entry& entry : _entries) {
        std::size_t cell;
        if (entry.proxy != nullptr && cellOf(entry, cell)) {
            _packed[next[cell]++] = {entry.center, entry.radius, entry.layerBit, entry.proxy};
        }
    }
}

// Appends to `found` without clearing it. The order follows the wide list and then the cells, not
// the proxies' ids.
void StaticTriggerField::Overlapping(const btCollisionShape& shape, const btTransform& pose, std::uint32_t layerMask,
                                     std::vector<ColliderProxy*>& found) const {
    if ((layerMask & _layers) == 0) return;
    Probe probe;
    if (!MakeProbe(shape, pose, probe)) return;
    btVector3 min, max;
    shape.getAabb(pose, min, max);
    if (_packedStale) Pack();
    auto test = [&](const Packed& sphere) {
        if ((sphere.layerBit & layerMask) != 0 && Touches(probe, sphere.center, sphere.radius)) found.push_back(sphere.proxy);
    };
    for (const Packed& sphere : _wide) test(sphere);
    if (_packed.empty()) return;
    // Spheres are filed by centre, so the box is widened by the largest packed radius to reach
    // those whose edge crosses it from a neighbouring cell.
    const glm::vec3 reach(_packedReach);
    const CellRange range = CellsOf(ToGlm(min) - reach, ToGlm(max) + reach);
    const CellRange grid = Grid();
    const int x0 = std::max(range.x0, grid.x0), x1 = std::min(range.x1, grid.x1);
    const int z0 = std::max(range.z0, grid.z0), z1 = std::min(range.z1, grid.z1);
    // Without this the row loop would index cells outside the grid.
    if (x1 < x0) return;
    // A row's cells lie side by side.
    for (int z = z0; z <= z1; ++z) {
        const std::uint32_t end = _packedStart[CellIndex(x1, z) + 1];
        for (std::uint32_t i = _packedStart[CellIndex(x0, z)]; i < end; ++i) test(_packed[i]);
    }
}

// Appends to `hits`, unsorted, each with its distance as a fraction of the way from `from` to
// `to`. A ray that starts inside or on a sphere does not report it.
void StaticTriggerField::Raycast(const glm::vec3& from, const glm::vec3& to, std::uint32_t layerMask,
                                 std::vector<RayHit>& hits) const {
    if ((layerMask & _layers) == 0) return;
    const glm::vec3 d = to - from;
    const float dd = glm::dot(d, d);
    if (!(dd > 0.0f)) return;
    Visit(glm::min(from, to), glm::max(from, to), [&](const Entry& entry) {
        if ((entry.layerBit & layerMask) == 0) return;
        // |from + t d - c| = r for the smaller t in 0..1, with `from` outside the sphere.
        const glm::vec3 m = from - entry.center;
        const float c = glm::dot(m, m) - entry.radius * entry.radius;
        if (!(c > 0.0f)) return;
        const float b = glm::dot(m, d);
        // The start is outside, so a ray not heading towards the centre cannot enter.
        if (b >= 0.0f) return;
        const float discriminant = b * b - dd * c;
        if (discriminant < 0.0f) return;
        // From (0, 0, 0) to (10, 0, 0) with a unit sphere at (5, 0, 0): dd = 100, b = -50, c = 24,
        // the discriminant is 100 and t = (50 - 10) / 100 = 0.4. With c > 0 and b < 0 the root
        // cannot be negative, so only the far end is checked.
        const float t = (-b - std::sqrt(discriminant)) / dd;
        if (t > 1.0f) return;
        const glm::vec3 point = from + d * t;
        // A sphere of radius 0 has no surface direction, so its normal points back along the ray.
        const glm::vec3 normal = entry.radius > 0.0f ? (point - entry.center) / entry.radius : -d / std::sqrt(dd);
        hits.push_back({t, entry.proxy, normal});
    });
}

}  // namespace engine
