/*
 * Answers ground questions by sampling the navigation mesh near a point, once or in a cross of
 * five.
 */
#include "game/bots/WalkableGround.h"

#include "engine/navigation/NavMesh.h"

namespace fidgo {

bool WalkableGround::Under(const glm::vec3& point, float tolerance) {
    engine::NavMeshHit hit;
    return engine::NavMesh::SamplePosition(point, hit, tolerance, engine::NavMesh::ALL_AREAS);
}

bool WalkableGround::Around(const glm::vec3& point, float radius, float tolerance) {
    const glm::vec3 offsets[] = {{0, 0, 0}, {radius, 0, 0}, {-radius, 0, 0}, {0, 0, radius}, {0, 0, -radius}};
    // One miss is enough to refuse the point; for radius 0.5 the samples reach x ± 0.5 and z ±
    // 0.5.
    for (const glm::vec3& offset : offsets) {
        if (!Under(point + offset, tolerance)) return false;
    }
    return true;
}

}  // namespace fidgo
