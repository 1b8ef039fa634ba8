#pragma once

#include <array>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/vec3.hpp>

#include "engine/navigation/NavMesh.h"

namespace engine {

// A built navigation mesh and its query object; internal to the navigation module (it speaks
// Detour). Polygons carry their game area as Detour area id (area + 1; Recast reserves 0) and as
// a flag bit for the query filters. Poly flags have 16 bits and areas are 32, so bits are handed
// out per mesh: the areas present get consecutive bits in area order. Any area mask then maps to
// include flags exactly while a mesh holds at most 16 walkable areas (the builder reports more).
class NavMeshData {
public:
    // The agent the mesh was built for; it sizes the "on the mesh" tolerance of the queries.
    struct AgentSize {
        float radius = 0.5f;
        float height = 2.0f;
        float climb = 0.4f;
    };
    using AreaBits = std::array<int, NavMesh::AREA_COUNT>;  // bit index per area; -1 when absent

    struct PathPlan {
        NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
        glm::vec3 end{0.0f};  // where the path ends: the destination or the reachable point nearest it
        std::vector<dtPolyRef> polys;
    };

    static constexpr int MAX_PATH_POLYS = 256;

    // Takes ownership of `mesh`.
    NavMeshData(dtNavMesh* mesh, const AreaBits& areaBits, const AgentSize& agent, const glm::vec3& boundsMin,
                const glm::vec3& boundsMax);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh* Mesh() const { return _mesh; }
    // Queries keep scratch state: one thread at a time, as everything in the frame.
    dtNavMeshQuery* Query() const { return _query; }
    const AgentSize& Agent() const { return _agent; }
    int PolyCount() const;

    unsigned short FlagsForMask(int areaMask) const;
    dtQueryFilter FilterFor(int areaMask) const;
    // Game area of a polygon; -1 for an invalid reference.
    int AreaOf(dtPolyRef ref) const;
    // Within this box around a point, the point counts as lying on the mesh (an agent's size).
    glm::vec3 OnMeshExtents() const { return {_agent.radius * 2.0f, _agent.height, _agent.radius * 2.0f}; }

    // Detour's nearest polygon in the box around `point` (points straight above a polygon within
    // climb height prefer it); 0 when there is none.
    dtPolyRef FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, const dtQueryFilter& filter,
                          glm::vec3& nearest) const;
    // The nearest point by straight-line distance, at most `maxDistance` away; 0 when none.
    dtPolyRef SampleNearest(const glm::vec3& point, float maxDistance, const dtQueryFilter& filter,
                            glm::vec3& nearest) const;
    // Plans from `start` on polygon `startRef` to `destination`. A destination farther than
    // OnMeshExtents from the mesh, or cut off from the start, leads to the reachable point nearest
    // to it and gives PathPartial; no start polygon or no path gives PathInvalid.
    void PlanPath(dtPolyRef startRef, const glm::vec3& start, const glm::vec3& destination, const dtQueryFilter& filter,
                  PathPlan& plan) const;
    // The corners of the straight path along a plan, from `start` to the plan's end.
    void StraightPath(const glm::vec3& start, const PathPlan& plan, std::vector<glm::vec3>& corners) const;

private:
    dtNavMesh* _mesh;
    dtNavMeshQuery* _query;
    AreaBits _areaBits;
    AgentSize _agent;
    glm::vec3 _boundsMin;
    glm::vec3 _boundsMax;
    mutable std::array<float, MAX_PATH_POLYS * 3> _points;  // scratch of StraightPath
};

}  // namespace engine
