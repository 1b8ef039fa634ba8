#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// The base of a camera rig that follows a target: it holds the target, re-acquires the object
// tagged "Player" when auto-targeting is on and the target is missing or inactive, and calls
// FollowTarget at its update point (after every frame's logic, or every physics step).
class AbstractTargetFollower : public Component {
public:
    enum class UpdateType { FixedUpdate, LateUpdate, ManualUpdate };

    Transform* Target() const { return _target.Get(); }
    virtual void SetTarget(Transform* target) { _target = target; }

    bool autoTargetPlayer = true;
    UpdateType updateType = UpdateType::LateUpdate;
    std::string targetTag = "Player";

    // Runs one follow step with `deltaTime` (for ManualUpdate rigs).
    void ManualUpdate(float deltaTime);

protected:
    virtual void FollowTarget(float deltaTime) = 0;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void FindAndTargetPlayer();

    Ref<Transform> _target;

private:
    void Step(float deltaTime);
};

}  // namespace engine
