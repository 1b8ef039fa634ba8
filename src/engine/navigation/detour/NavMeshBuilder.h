#pragma once

#include <memory>
#include <string>

#include "engine/navigation/NavMeshSurface.h"

namespace engine {

class NavMeshData;
class NavMeshGeometry;

// Runs the Recast pipeline over world triangles and turns the result into a Detour mesh (one
// tile). Failures are logged with `owner` (the surface's object name) and give null.
class NavMeshBuilder {
public:
    static std::shared_ptr<const NavMeshData> Build(const NavMeshGeometry& geometry,
                                                    const NavMeshSurface::AgentSettings& agent, float voxelSize,
                                                    const std::string& owner);
};

}  // namespace engine
