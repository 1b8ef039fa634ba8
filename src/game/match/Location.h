#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/match/LocationPart.h"

namespace engine {
class NavMeshSurface;
}

namespace fidgo {

class FidgoObject;

// The root of a level's platform: its walkable surface, its spawn points and its parts.
class Location : public engine::Component {
public:
    engine::NavMeshSurface* CurrentPlatformSurface() const { return _currentPlatformSurface; }
    std::vector<engine::Transform*>& SpawnPointsTransform() { return _spawnPointsTransform; }
    std::vector<LocationPart>& LocationParts() { return _locationParts; }
    // Every bubble of every part, parts in order, each part's bubbles in order.
    std::vector<FidgoObject*> FidgosList() const;

    engine::NavMeshSurface* _currentPlatformSurface = nullptr;
    std::vector<engine::Transform*> _spawnPointsTransform;
    std::vector<LocationPart> _locationParts;
};

}  // namespace fidgo
