#pragma once

#include <glm/vec3.hpp>

namespace fidgo {

// How far a character's skin stands from its rest pose: the hips (which carry the whole body)
// moved, turned and stretched, the head turned on them, the feet moved. Poses mix linearly, so a
// blend of poses is their weighted sum.
struct BodyPose {
    glm::vec3 hipsOffset{0.0f};
    // Degrees, in the game's z-x-y order: x leans forward, y turns, z rolls.
    glm::vec3 hipsEuler{0.0f};
    // The body's height change as a fraction (0.1 is 10 % taller); the width changes the other
    // way so that the volume stays.
    float stretch = 0.0f;
    glm::vec3 headEuler{0.0f};
    glm::vec3 leftFootOffset{0.0f};
    glm::vec3 rightFootOffset{0.0f};

    BodyPose& operator+=(const BodyPose& other);
    friend BodyPose operator*(const BodyPose& pose, float weight);
};

}  // namespace fidgo
