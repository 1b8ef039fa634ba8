#pragma once

#include "game/bots/AI.h"

namespace fidgo {

// A bot variant that behaves exactly like AI.
class AiCivil : public AI {
public:
    void OnUpdate() override { AI::OnUpdate(); }
    void UpdateDistance(float distance, IDamageReceiver* otherReceiver) override;

protected:
    void InitState() override { AI::InitState(); }
};

}  // namespace fidgo
