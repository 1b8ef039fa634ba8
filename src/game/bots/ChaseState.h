#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/bots/WalkingState.h"

namespace engine {
class Transform;
}

namespace fidgo {

class CharacterMove;

// Going for a bubble: the agent walks to the target's position, and the state reports when it is
// there or cannot get there. The controller then hands over the next bubble.
class ChaseState : public WalkingState {
public:
    // The target is reached, or no complete path leads to it.
    engine::Event<> OnEndChaseAction;

    ChaseState();

    void Init(engine::Transform* target);
    void Init(CharacterMove* characterMove);
    virtual void SetTarget(engine::Transform* target);
    engine::Transform* Target() const { return _target.Get(); }
    // The bot got to its target by other means than the walk's end: the chase ends as on arrival.
    void EndChase() { OnArrive(); }

protected:
    // None while the target is gone.
    std::optional<glm::vec3> Destination() const override;
    bool HasDestination() const override { return _target.Get() != nullptr; }
    void OnArrive() override;

private:
    engine::Ref<engine::Transform> _target;
};

}  // namespace fidgo
