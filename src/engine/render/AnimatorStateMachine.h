#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/AnimatorController.h"

namespace engine {

// Pose logic as states and transitions between them, the way a character's poses are usually
// laid out: "idle" to "run" while the bool "move" is true, any state to "jump" on the trigger
// "jump", and so on. Each state has a pose function that sets the object's bones for the time
// spent in the state. At most one transition fires per frame: the first, in the order added,
// whose conditions all hold; it consumes the triggers it tests.
class AnimatorStateMachine : public AnimatorController {
public:
    // Poses the animator's object `stateTime` playback seconds into the state.
    using Pose = std::function<void(Animator& animator, float stateTime)>;

    struct Condition {
        enum class ConditionType { BoolTrue, BoolFalse, Trigger };
        ConditionType type = ConditionType::BoolTrue;
        std::string parameter;
    };

    struct Transition {
        // The state it leaves; ANY_STATE leaves every state but its own target.
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
        // Fires only once this many seconds have been spent in the state; negative: at any time.
        float exitTime = -1.0f;
    };

    static constexpr const char* ANY_STATE = "*";

    // The first state added is the entry state.
    void AddState(const std::string& name, Pose pose = {});
    void AddTransition(Transition transition);
    bool HasState(const std::string& name) const;

    void Evaluate(Animator& animator, float deltaTime) override;

private:
    struct State {
        std::string name;
        Pose pose;
    };
    const State* Find(const std::string& name) const;
    static bool Holds(const Transition& transition, const Animator& animator);

    std::vector<State> _states;
    std::vector<Transition> _transitions;
};

}  // namespace engine
