/*
 * Builds one navigation mesh from the sources under the object and tells the NavigationSystem when
 * that mesh can be used. A build fills _data and offers it if the surface is active; disabling
 * withdraws it but keeps _data, so enabling again offers the same mesh without a rebuild.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/detour/NavMeshBuilder.h"
#include "engine/navigation/detour/NavMeshGeometry.h"

namespace engine {

void NavMeshSurface::SetAgentSettings(const AgentSettings& settings) {
    _agent.radius = std::max(settings.radius, 0.01f);
    _agent.height = std::max(settings.height, 0.01f);
    _agent.maxClimb = std::max(settings.maxClimb, 0.0f);
    // A slope of 90 is stored as 89.
    _agent.maxSlope = std::clamp(settings.maxSlope, 0.0f, 89.0f);
}

void NavMeshSurface::SetVoxelSize(float size) { _voxelSize = std::max(size, 0.0f); }

bool NavMeshSurface::BuildNavMesh() {
    const std::string& owner = GetGameObject()->GetName();
    NavMeshGeometry geometry;
    for (const NavMeshSource* source : GetGameObject()->GetComponentsInChildren<NavMeshSource>()) {
        if (!source->IsActiveAndEnabled()) continue;
        const glm::mat4& toWorld = source->GetTransform()->LocalToWorld();
        if (source->GetShape() == NavMeshSource::ShapeType::Box) {
            geometry.AddBox(toWorld, source->GetCenter(), source->GetSize(), source->GetArea());
        } else if (!geometry.AddMesh(toWorld, source->GetVertices(), source->GetIndices(), source->GetArea())) {
            Log::Warningf("NavMeshSurface '{}': the mesh of source '{}' has indices outside its {} vertices or not "
                          "in triples; skipped",
                          owner, source->GetGameObject()->GetName(), source->GetVertices().size());
        }
    }
    // A failed build leaves _data null, so the previous mesh is given up as well.
    _data = NavMeshBuilder::Build(geometry, _agent, _voxelSize, owner);

    NavigationSystem* system = NavigationSystem::Current();
    if (system == nullptr) {
        Log::Warningf("NavMeshSurface '{}': no navigation system; the mesh is not used", owner);
    } else if (IsActiveAndEnabled()) {
        // A disabled surface only keeps the result; OnEnable offers it later.
        if (_data) {
            system->OfferSurface(*this);
        } else {
            // The system falls back to the surface offered last among those remaining, or to no
            // mesh.
            system->WithdrawSurface(*this);
        }
    }
    return _data != nullptr;
}

void NavMeshSurface::RemoveData() {
    _data.reset();
    // Withdrawing a surface that was not on offer changes nothing, so this needs no check of the
    // enabled state.
    if (NavigationSystem* system = NavigationSystem::Current()) system->WithdrawSurface(*this);
}

void NavMeshSurface::OnEnable() {
    NavigationSystem* system = NavigationSystem::Current();
    // OfferSurface asserts that there is a mesh, so a surface not yet built waits for BuildNavMesh
    // to offer it.
    if (system != nullptr && _data) system->OfferSurface(*this);
}

void NavMeshSurface::OnDisable() {
    if (NavigationSystem* system = NavigationSystem::Current()) system->WithdrawSurface(*this);
}

}  // namespace engine
