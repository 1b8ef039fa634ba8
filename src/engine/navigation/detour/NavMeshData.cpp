/*
 * Answers nearest-point and path queries on a finished Detour mesh, turning area masks into
 * polygon flags and Detour's results into points and a status. A path query goes in steps:
 * FilterFor builds the filter, a nearest-point lookup supplies the start polygon, PlanPath fills a
 * PathPlan with a corridor of polygons, and StraightPath reduces that corridor to corners. The
 * lookups and both path steps share one dtNavMeshQuery, so these const methods still change common
 * state.
 */
#include "engine/navigation/detour/NavMeshData.h"

#include <cassert>
#include <cmath>
#include <limits>

#include <DetourCommon.h>
#include <glm/geometric.hpp>

namespace engine {

namespace {

// Size of the query's pool of search nodes. A search that uses it up ends with its best path so
// far, which PlanPath then reports as partial.
constexpr int QUERY_NODES = 2048;

// Visits every polygon in the query box and keeps the one with the nearest closest point.
class NearestPointQuery final : public dtPolyQuery {
public:
    NearestPointQuery(const dtNavMeshQuery& query, const float* center) : _query(query), _center(center) {}

    // Detour may hand over the polygons in several batches, so the best result lives in members
    // that last between calls. On a tie the polygon seen first stays.
    void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(_query.closestPointOnPoly(refs[i], _center, closest, nullptr))) continue;
            const float distanceSqr = dtVdistSqr(closest, _center);
            if (distanceSqr < bestDistanceSqr) {
                bestDistanceSqr = distanceSqr;
                best = refs[i];
                dtVcopy(bestPoint, closest);
            }
        }
    }

    dtPolyRef best = 0;
    float bestPoint[3] = {0, 0, 0};
    float bestDistanceSqr = std::numeric_limits<float>::max();

private:
    const dtNavMeshQuery& _query;
    // Not a copy: the point passed to the constructor must outlive the search.
    const float* _center;
};

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

NavMeshData::NavMeshData(dtNavMesh* mesh, const AreaBits& areaBits, const AgentSize& agent, const glm::vec3& boundsMin,
                         const glm::vec3& boundsMax)
    : _mesh(mesh), _query(dtAllocNavMeshQuery()), _areaBits(areaBits), _agent(agent), _boundsMin(boundsMin),
      _boundsMax(boundsMax) {
    assert(_mesh != nullptr);
    const dtStatus status = _query->init(_mesh, QUERY_NODES);
    assert(dtStatusSucceed(status) && "query init only fails when out of memory");
    (void)status;
}

NavMeshData::~NavMeshData() {
    // The query points into the mesh, so it is freed first.
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

int NavMeshData::PolyCount() const {
    int count = 0;
    const dtNavMesh& mesh = *_mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Unused tile slots have no header.
        if (tile != nullptr && tile->header != nullptr) count += tile->header->polyCount;
    }
    return count;
}

unsigned short NavMeshData::FlagsForMask(int areaMask) const {
    unsigned short flags = 0;
    for (int area = 0; area < NavMesh::AREA_COUNT; ++area) {
        // With areas 0 and 3 present on bits 0 and 1, mask 0b1000 gives flags 0b10. Areas absent
        // from the mesh add nothing, so a mask naming just those gives 0, and a filter built from
        // it matches no polygon.
        if (_areaBits[area] >= 0 && (static_cast<unsigned>(areaMask) & (1u << area)) != 0) {
            flags = static_cast<unsigned short>(flags | (1u << _areaBits[area]));
        }
    }
    return flags;
}

dtQueryFilter NavMeshData::FilterFor(int areaMask) const {
    dtQueryFilter filter;
    filter.setIncludeFlags(FlagsForMask(areaMask));
    filter.setExcludeFlags(0);
    return filter;
}

int NavMeshData::AreaOf(dtPolyRef ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(_mesh->getTileAndPolyByRef(ref, &tile, &poly))) return -1;
    // Undoes the area + 1 stored in the polygon: id 1 is area 0.
    return static_cast<int>(poly->getArea()) - 1;
}

dtPolyRef NavMeshData::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, const dtQueryFilter& filter,
                                   glm::vec3& nearest) const {
    if (!IsFinite(point)) return 0;
    dtPolyRef ref = 0;
    float found[3];
    // Detour also reports success when the box holds no polygon; ref stays 0 then and `found` must
    // not be read.
    if (dtStatusFailed(_query->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, found)) || ref == 0) return 0;
    nearest = {found[0], found[1], found[2]};
    return ref;
}

dtPolyRef NavMeshData::SampleNearest(const glm::vec3& point, float maxDistance, const dtQueryFilter& filter,
                                     glm::vec3& nearest) const {
    // Written as a negated test so that a NaN distance is refused too; infinity passes.
    if (!IsFinite(point) || !(maxDistance >= 0.0f)) return 0;
    // An unbounded search needs no more than the box that holds the whole mesh.
    const glm::vec3 reach = glm::max(glm::abs(point - _boundsMin), glm::abs(point - _boundsMax));
    // With bounds 0 to 4 and the point at 10 on one axis, reach is 10 and the half size is capped
    // at 11. The small lower limit keeps the box from being flat when maxDistance is 0.
    const glm::vec3 half = glm::min(glm::vec3(std::max(maxDistance, 1e-4f)), reach + 1.0f);
    NearestPointQuery search(*_query, &point.x);
    if (dtStatusFailed(_query->queryPolygons(&point.x, &half.x, &filter, &search)) || search.best == 0) return 0;
    // The corners of the box lie farther away than maxDistance, so the real distance decides.
    if (search.bestDistanceSqr > maxDistance * maxDistance) return 0;
    nearest = {search.bestPoint[0], search.bestPoint[1], search.bestPoint[2]};
    return search.best;
}

void NavMeshData::PlanPath(dtPolyRef startRef, const glm::vec3& start, const glm::vec3& destination,
                           const dtQueryFilter& filter, PathPlan& plan) const {
    plan.status = NavMeshPathStatus::PathInvalid;
    plan.polys.clear();
    // A plan that fails keeps its end at the start.
    plan.end = start;
    if (startRef == 0 || !IsFinite(destination)) return;

    glm::vec3 target;
    bool offMesh = false;
    dtPolyRef endRef = FindNearest(destination, OnMeshExtents(), filter, target);
    if (endRef == 0) {
        // Nothing within an agent's size, so the nearest polygon at whatever distance becomes the
        // goal. offMesh remembers this, because even a full corridor to it counts as partial.
        endRef = SampleNearest(destination, std::numeric_limits<float>::infinity(), filter, target);
        offMesh = true;
        if (endRef == 0) return;
    }

    plan.polys.resize(MAX_PATH_POLYS);
    int count = 0;
    const dtStatus status =
        _query->findPath(startRef, endRef, &start.x, &target.x, &filter, plan.polys.data(), &count, MAX_PATH_POLYS);
    if (dtStatusFailed(status) || count == 0) {
        plan.polys.clear();
        return;
    }
    plan.polys.resize(count);
    // Detour also succeeds with a corridor that stops short, as when the target is cut off or the
    // path outgrows MAX_PATH_POLYS. The last polygon tells the cases apart; if it is not the goal,
    // the plan ends at its point closest to the target.
    const bool reached = plan.polys.back() == endRef;
    if (reached) {
        plan.end = target;
    } else {
        float closest[3];
        _query->closestPointOnPoly(plan.polys.back(), &target.x, closest, nullptr);
        plan.end = {closest[0], closest[1], closest[2]};
    }
    plan.status = reached && !offMesh ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
}

void NavMeshData::StraightPath(const glm::vec3& start, const PathPlan& plan, std::vector<glm::vec3>& corners) const {
    corners.clear();
    if (plan.polys.empty()) return;
    int count = 0;
    // The limit passed here matches the size of _points, three floats per corner, so corner 2 sits
    // at floats 6 to 8.
    _query->findStraightPath(&start.x, &plan.end.x, plan.polys.data(), static_cast<int>(plan.polys.size()),
                             _points.data(), nullptr, nullptr, &count, MAX_PATH_POLYS);
    for (int i = 0; i < count; ++i) corners.emplace_back(_points[i * 3], _points[i * 3 + 1], _points[i * 3 + 2]);
}

}  // namespace engine
