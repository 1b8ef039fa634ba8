#pragma once

#include "game/core/StateGameEnum.h"

namespace fidgo {

// Told of every change of the global state (also when it does not change).
class IChangeState {
public:
    virtual ~IChangeState() = default;
    virtual void OnChangeState(StateGameEnum newState) = 0;
};

}  // namespace fidgo
