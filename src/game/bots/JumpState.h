#pragma once

#include "game/bots/EnemyState.h"

namespace fidgo {

class AIJump;

// In the air: the take-off is the jump component's push; the controller sees the landing.
class JumpState : public EnemyState {
public:
    JumpState();

    void Init(AIJump* aiJump);
    void Jump();
    void OnFinish() override;

private:
    AIJump* _aiJump = nullptr;
};

}  // namespace fidgo
