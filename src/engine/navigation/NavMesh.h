#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

// Queries of the navigation mesh in use (the one the NavigationSystem holds). Area masks have one
// bit per area type: bit i stands for area i, ALL_AREAS for every area.
class NavMesh {
public:
    static constexpr int AREA_COUNT = 32;
    static constexpr int WALKABLE_AREA = 0;
    // Geometry of this area is an obstacle: nothing on it is walkable.
    static constexpr int NOT_WALKABLE_AREA = 1;
    static constexpr int JUMP_AREA = 2;
    static constexpr int ALL_AREAS = -1;

    // The area named "Walkable", "Not Walkable" or "Jump"; -1 for any other name.
    static int GetAreaFromName(std::string_view name);

    // The point of the mesh nearest to `point`, at most `maxDistance` away, on a polygon whose area
    // is in `areaMask`. False (and hit.hit false) when there is none or no mesh.
    static bool SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask);

    // Plans a path between two points over the areas of `areaMask`. The source must lie on the
    // mesh (within an agent's size of it). A target off the mesh or cut off from the source gives
    // the path to the reachable point nearest to it, with status PathPartial. True when a complete
    // or partial path was found.
    static bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath& path);

    // Walks a straight line over the mesh from `source` toward `target` (in the ground plane).
    // True when the line is stopped by the mesh's edge or by an area outside the mask before it
    // reaches `target`: hit tells where, with the edge's normal. A source off the mesh counts as
    // stopped at once.
    static bool Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit, int areaMask);
};

}  // namespace engine
