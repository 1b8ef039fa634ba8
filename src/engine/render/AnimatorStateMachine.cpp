/*
 * Chooses which state an Animator is in and runs that state's pose function. States and
 * transitions are registered first, and a transition is accepted only when the states it names are
 * already there. The current state and its clock live in the Animator, so Evaluate reads them from
 * it and changes them through Play.
 */
#include "engine/render/AnimatorStateMachine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Animator.h"

namespace engine {

void AnimatorStateMachine::AddState(const std::string& name, Pose pose) {
    if (HasState(name)) {
        Log::Warningf("Animator state '{}' added twice; the first one stays", name);
        return;
    }
    _states.push_back({name, std::move(pose)});
}

void AnimatorStateMachine::AddTransition(Transition transition) {
    if (!HasState(transition.to) || (transition.from != ANY_STATE && !HasState(transition.from))) {
        Log::Warningf("Animator transition '{}' -> '{}' names a missing state; skipped", transition.from,
                      transition.to);
        return;
    }
    _transitions.push_back(std::move(transition));
}

bool AnimatorStateMachine::HasState(const std::string& name) const { return Find(name) != nullptr; }

const AnimatorStateMachine::State* AnimatorStateMachine::Find(const std::string& name) const {
    const auto it = std::find_if(_states.begin(), _states.end(), [&](const State& s) { return s.name == name; });
    return it != _states.end() ? &*it : nullptr;
}

// Only tests triggers and leaves them set, so a transition that fails on another condition does
// not use them up. With no conditions all_of is true, and the exit time alone decides.
bool AnimatorStateMachine::Holds(const Transition& transition, const Animator& animator) {
    const std::string& current = animator.GetState();
    // A transition from ANY_STATE is refused while its target is current; otherwise a bool that
    // stays true would restart that state every frame.
    if (transition.from == ANY_STATE ? transition.to == current : transition.from != current) return false;
    if (transition.exitTime >= 0.0f && animator.GetStateTime() < transition.exitTime) return false;
    return std::all_of(transition.conditions.begin(), transition.conditions.end(), [&](const Condition& c) {
        switch (c.type) {
            case Condition::ConditionType::BoolTrue: return animator.GetBool(c.parameter);
            case Condition::ConditionType::BoolFalse: return !animator.GetBool(c.parameter);
            case Condition::ConditionType::Trigger: return animator.IsTriggerSet(c.parameter);
        }
        return false;
    });
}

void AnimatorStateMachine::Evaluate(Animator& animator, float) {
    if (_states.empty()) return;
    // Covers the empty name before the first run and any name Play was given that is not
    // registered here: both fall back to the entry state.
    if (!HasState(animator.GetState())) animator.Play(_states.front().name);
    for (const Transition& transition : _transitions) {
        if (!Holds(transition, animator)) continue;
        for (const Condition& c : transition.conditions) {
            if (c.type == Condition::ConditionType::Trigger) animator.ConsumeTrigger(c.parameter);
        }
        animator.Play(transition.to);
        // Play has changed the current state, so going on would test later transitions against the
        // new one and could fire a second in the same frame.
        break;
    }
    if (const State* state = Find(animator.GetState()); state && state->pose) state->pose(animator, animator.GetStateTime());
}

}  // namespace engine
