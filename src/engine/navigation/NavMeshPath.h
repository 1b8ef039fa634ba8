#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// How far a planned path gets: all the way to the destination, only to the reachable point
// nearest to it (the destination is off the mesh or cut off), or nowhere.
enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A path planned by NavMesh::CalculatePath: the corners of the straight path from the start to
// the end point, both included.
class NavMeshPath {
public:
    NavMeshPathStatus GetStatus() const { return _status; }
    const std::vector<glm::vec3>& GetCorners() const { return _corners; }
    void Clear() {
        _status = NavMeshPathStatus::PathInvalid;
        _corners.clear();
    }

private:
    friend class NavMesh;

    NavMeshPathStatus _status = NavMeshPathStatus::PathInvalid;
    std::vector<glm::vec3> _corners;
};

}  // namespace engine
