/*
 * Each update hook compares updateType with its own kind, so a given setting lets just one of them
 * move the rig. A step looks for a target first and calls FollowTarget even when none was found,
 * so overrides must cope with a null Target().
 */
#include "engine/core/AbstractTargetFollower.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void AbstractTargetFollower::Start() {
    if (autoTargetPlayer) FindAndTargetPlayer();
}

void AbstractTargetFollower::FindAndTargetPlayer() {
    Transform* target = _target.Get();
    // An inactive target counts as lost, yet it stays set when no object with the tag is found.
    if (target != nullptr && target->GetGameObject()->IsActiveInHierarchy()) return;
    if (GameObject* player = Engine::Current().FindObjectWithTag(targetTag)) SetTarget(player->GetTransform());
}

void AbstractTargetFollower::Step(float deltaTime) {
    if (autoTargetPlayer) FindAndTargetPlayer();
    FollowTarget(deltaTime);
}

void AbstractTargetFollower::FixedUpdate() {
    if (updateType == UpdateType::FixedUpdate) Step(Time::DeltaTime());
}

void AbstractTargetFollower::LateUpdate() {
    if (updateType == UpdateType::LateUpdate) Step(Time::DeltaTime());
}

void AbstractTargetFollower::ManualUpdate(float deltaTime) {
    if (updateType == UpdateType::ManualUpdate) Step(deltaTime);
}

}  // namespace engine
