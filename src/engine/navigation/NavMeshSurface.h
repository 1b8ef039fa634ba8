#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class NavMeshData;

// The walkable surface of a level: builds, at run time, a navigation mesh from the active
// NavMeshSource components on its object and below it, for an agent of the given size. The mesh
// is in world space (rebuild it after moving the geometry). While the surface is active and
// enabled, its mesh is the one the NavigationSystem uses; of several such surfaces, the one built
// or enabled last.
class NavMeshSurface : public Component {
public:
    struct AgentSettings {
        float radius = 0.5f;
        float height = 2.0f;
        float maxClimb = 0.4f;  // highest step walked up or down
        float maxSlope = 45.0f;  // degrees
    };

    const AgentSettings& GetAgentSettings() const { return _agent; }
    // Takes effect at the next build.
    void SetAgentSettings(const AgentSettings& settings);
    // Cell size of the build; 0 (the default) takes a third of the agent radius.
    float GetVoxelSize() const { return _voxelSize; }
    void SetVoxelSize(float size);

    // Rebuilds the mesh, replacing the previous one; agents on it are placed again where their
    // objects stand, or report that they are off the mesh. False (and no mesh) when nothing
    // walkable was built; the reason is logged.
    bool BuildNavMesh();
    // Drops the mesh.
    void RemoveData();
    bool HasNavMesh() const { return _data != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    AgentSettings _agent;
    float _voxelSize = 0.0f;
    std::shared_ptr<const NavMeshData> _data;
};

}  // namespace engine
