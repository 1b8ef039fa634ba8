/*
 * Forwards static calls to the current physics scene, which is looked up afresh on each call
 * rather than kept. Without a scene, queries return a fixed answer silently, while the setters for
 * gravity and the layer matrix log a warning and drop the value.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine {
namespace {

// For calls that change a setting; `what` names the caller in the warning. The result can still be
// null, so callers must test it.
PhysicsScene* SceneFor(const char* what) {
    PhysicsScene* scene = PhysicsScene::Current();
    if (scene == nullptr) Log::Warningf("{}: no physics system is installed", what);
    return scene;
}

}  // namespace

// Without a scene `hit` is left as it was, so read it only after a true result.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit& hit, bool hitTriggers) {
    PhysicsScene* scene = PhysicsScene::Current();
    return scene != nullptr && scene->Raycast(origin, direction, maxDistance, layerMask, hitTriggers, &hit);
}

// The null tells the scene that only the yes or no is wanted.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                      bool hitTriggers) {
    PhysicsScene* scene = PhysicsScene::Current();
    return scene != nullptr && scene->Raycast(origin, direction, maxDistance, layerMask, hitTriggers, nullptr);
}

// GroundHeightCache compares this with the number it last saw and empties itself when they differ.
std::uint64_t Physics::StaticGeometryVersion() {
    const PhysicsScene* scene = PhysicsScene::Current();
    return scene != nullptr ? scene->StaticVersion() : 0;
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, bool hitTriggers) {
    PhysicsScene* scene = PhysicsScene::Current();
    if (scene == nullptr) return {};
    return scene->RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsScene* scene = SceneFor("IgnoreLayerCollision")) scene->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsScene* scene = PhysicsScene::Current();
    return scene != nullptr && scene->GetIgnoreLayerCollision(layerA, layerB);
}

// The fallback is the default gravity. A value given to SetGravity while there was no scene is not
// remembered, so it does not show up here.
glm::vec3 Physics::GetGravity() {
    PhysicsScene* scene = PhysicsScene::Current();
    return scene != nullptr ? scene->GetGravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    if (PhysicsScene* scene = SceneFor("SetGravity")) scene->SetGravity(gravity);
}

void Physics::SyncTransforms() {
    if (PhysicsScene* scene = PhysicsScene::Current()) scene->SyncTransforms();
}

}  // namespace engine
