/*
 * Answers static navigation queries (nearest point, path, straight-line walk) on the mesh of the
 * current NavigationSystem. Each query resets its output, fetches the mesh afresh, builds a filter
 * from the area mask, and works from a point snapped to the mesh. Without a mesh, SamplePosition
 * and CalculatePath return false, while Raycast reports a block at the source.
 */
#include "engine/navigation/NavMesh.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/detour/NavMeshData.h"

namespace engine {

namespace {

const NavMeshData* MeshInUse() {
    const NavigationSystem* system = NavigationSystem::Current();
    return system ? system->GetNavMesh() : nullptr;
}

// Area 3 gives 8, in the same bit form as an area mask; a negative area gives 0.
int AreaBit(const NavMeshData& mesh, dtPolyRef ref) {
    const int area = mesh.AreaOf(ref);
    return area >= 0 ? 1 << area : 0;
}

}  // namespace

int NavMesh::GetAreaFromName(std::string_view name) {
    if (name == "Walkable") return WALKABLE_AREA;
    if (name == "Not Walkable") return NOT_WALKABLE_AREA;
    if (name == "Jump") return JUMP_AREA;
    // No area has this index, so check for it before shifting by the result.
    return -1;
}

bool NavMesh::SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    const NavMeshData* mesh = MeshInUse();
    if (mesh == nullptr) return false;
    glm::vec3 nearest;
    const dtPolyRef ref = mesh->SampleNearest(point, maxDistance, mesh->FilterFor(areaMask), nearest);
    if (ref == 0) return false;
    hit.position = nearest;
    hit.distance = glm::distance(point, nearest);
    hit.mask = AreaBit(*mesh, ref);
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath& path) {
    path.Clear();
    const NavMeshData* mesh = MeshInUse();
    if (mesh == nullptr) return false;
    const dtQueryFilter filter = mesh->FilterFor(areaMask);
    glm::vec3 start;
    const dtPolyRef startRef = mesh->FindNearest(source, mesh->OnMeshExtents(), filter, start);
    NavMeshData::PathPlan plan;
    mesh->PlanPath(startRef, start, target, filter, plan);
    path._status = plan.status;
    // Any other status counts as success, so callers needing a complete path must look at the
    // path's status.
    if (plan.status == NavMeshPathStatus::PathInvalid) return false;
    mesh->StraightPath(start, plan, path._corners);
    return true;
}

// True means blocked, the reverse of a success flag.
bool NavMesh::Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    const NavMeshData* mesh = MeshInUse();
    glm::vec3 start;
    const dtQueryFilter filter = mesh ? mesh->FilterFor(areaMask) : dtQueryFilter();
    const dtPolyRef startRef = mesh ? mesh->FindNearest(source, mesh->OnMeshExtents(), filter, start) : 0;
    if (startRef == 0) {
        hit.position = source;
        hit.hit = true;
        return true;
    }
    float t = 0.0f;
    float normal[3] = {0, 0, 0};
    dtPolyRef visited[NavMeshData::MAX_PATH_POLYS];
    int visitedCount = 0;
    // Testing visitedCount also protects the visitedCount - 1 index below.
    if (dtStatusFailed(mesh->Query()->raycast(startRef, &start.x, &target.x, &filter, &t, normal, visited,
                                              &visitedCount, NavMeshData::MAX_PATH_POLYS)) ||
        visitedCount == 0) {
        hit.position = start;
        hit.hit = true;
        return true;
    }
    // Detour leaves t above 1 when the ray reaches the target. From x = 0 towards x = 10, t = 0.25
    // stops at x = 2.5.
    const bool blocked = t <= 1.0f;
    glm::vec3 end = blocked ? start + (target - start) * t : target;
    const dtPolyRef last = visited[visitedCount - 1];
    float height = end.y;
    // Detour's raycast ignores height, so y is taken from the last polygon; if that fails, the
    // interpolated y stays.
    if (dtStatusSucceed(mesh->Query()->getPolyHeight(last, &end.x, &height))) end.y = height;
    hit.position = end;
    hit.normal = {normal[0], normal[1], normal[2]};
    hit.distance = glm::distance(start, end);
    hit.mask = AreaBit(*mesh, last);
    hit.hit = blocked;
    return blocked;
}

}  // namespace engine
