#pragma once

#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/IUpdatable.h"

namespace fidgo {

// The arena's reduced-rate dispatcher: while the game state is Game it ticks its registered
// objects about every third frame (whenever three frame durations of game time have passed since
// the last tick), in registration order.
class UpdaterController : public engine::Component {
public:
    void AddBehaviour(IUpdatable* behaviour);
    void RemoveBehaviour(IUpdatable* behaviour);
    void ClearBehaviours();
    std::size_t Count() const { return _behaviours.size(); }

protected:
    void Update() override;

private:
    struct Entry {
        IUpdatable* behaviour;
        engine::Ref<IUpdatable> alive;
    };
    std::vector<Entry> _behaviours;
    double _lastUpdateTime = -std::numeric_limits<double>::infinity();
};

}  // namespace fidgo
