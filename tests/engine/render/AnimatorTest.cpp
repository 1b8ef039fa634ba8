/*
 * Drives an Animator through a small state machine and checks which state's pose callback ran. The
 * fixture gives four states callbacks that append their name to a shared list; PoseAfter empties
 * that list, runs frames and returns the last name. Tests set bools and triggers between frames,
 * so a parameter takes effect on the next frame that runs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorStateMachine.h"
#include "support/EngineFixture.h"

namespace {

using engine::Animator;
using engine::AnimatorStateMachine;
using Condition = AnimatorStateMachine::Condition;
using ConditionType = Condition::ConditionType;

// A character's poses as game content would lay them out, recording which pose ran.
class AnimatorTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _animator = engine::GameObject::Create("character")->AddComponent<Animator>();
        auto machine = std::make_shared<AnimatorStateMachine>();
        for (const char* state : {"idle", "run", "jump", "land"}) {
            // The name is copied into the callback as a string, because the callback runs long
            // after the loop variable is gone.
            machine->AddState(state, [this, name = std::string(state)](Animator&, float) { _posed.push_back(name); });
        }
        machine->AddTransition({"idle", "run", {{ConditionType::BoolTrue, "move"}}});
        machine->AddTransition({"run", "idle", {{ConditionType::BoolFalse, "move"}}});
        machine->AddTransition({AnimatorStateMachine::ANY_STATE, "jump", {{ConditionType::Trigger, "jump"}}});
        machine->AddTransition({"jump", "land", {{ConditionType::BoolTrue, "end_jump"}}});
        // With no conditions, only the 0.25 s wait holds this transition back: 15 frames of 1/60
        // s.
        machine->AddTransition({"land", "idle", {}, 0.25f});
        _animator->SetController(machine);
    }

    // Clearing first makes an empty result mean that no pose ran during these frames.
    std::string PoseAfter(int frames) {
        _posed.clear();
        Frames(frames);
        return _posed.empty() ? std::string() : _posed.back();
    }

    Animator* _animator = nullptr;
    std::vector<std::string> _posed;
};

TEST_F(AnimatorTest, StatesFollowTheBoolsAndTriggersSetDuringTheFrame) {
    EXPECT_EQ(PoseAfter(1), "idle");
    _animator->SetBool("move", true);
    EXPECT_EQ(PoseAfter(1), "run");

    // Although "move" stays true, "jump" does not fall back to "run": its one way out waits for
    // "end_jump".
    _animator->SetBool("end_jump", false);
    _animator->SetTrigger("jump");
    EXPECT_EQ(PoseAfter(1), "jump");
    EXPECT_FALSE(_animator->IsTriggerSet("jump"));  // consumed by the transition
    EXPECT_EQ(PoseAfter(5), "jump");                // the trigger fired once

    _animator->SetBool("end_jump", true);
    // Were "move" still true, "idle" would pass on to "run" and the last check below would fail.
    _animator->SetBool("move", false);
    EXPECT_EQ(PoseAfter(1), "land");
    // "land" leaves by itself after a quarter second.
    EXPECT_EQ(PoseAfter(10), "land");
    EXPECT_EQ(PoseAfter(10), "idle");
}

TEST_F(AnimatorTest, SpeedZeroPausesTheClocksAndDisablingHoldsEverything) {
    Frames(31);  // the first frame has no length: 30 frames of 1/60 s
    EXPECT_NEAR(_animator->GetTime(), 0.5, 1e-4);
    _animator->SetSpeed(0.0f);
    Frames(30);
    EXPECT_NEAR(_animator->GetTime(), 0.5, 1e-4);
    // At double speed 15 frames add 15/60 * 2 = 0.5 s.
    _animator->SetSpeed(2.0f);
    Frames(15);
    EXPECT_NEAR(_animator->GetTime(), 1.0, 1e-4);
    // A negative speed is held at zero, so the clock cannot run backwards.
    _animator->SetSpeed(-1.0f);
    EXPECT_EQ(_animator->GetSpeed(), 0.0f);

    // Normal speed returns first, so the clock standing still below is due to the disabling alone.
    _animator->SetSpeed(1.0f);
    _animator->SetEnabled(false);
    _animator->SetBool("move", true);
    EXPECT_EQ(PoseAfter(10), "");
    EXPECT_NEAR(_animator->GetTime(), 1.0, 1e-4);
    _animator->SetEnabled(true);
    EXPECT_TRUE(_animator->GetBool("move"));
    EXPECT_EQ(PoseAfter(1), "run");
}

TEST_F(AnimatorTest, TriggersWaitForAStateThatUsesThemAndCanBeReset) {
    // With no controller there is no transition to consume the trigger, so it outlasts the frames.
    _animator->SetController(nullptr);
    _animator->SetTrigger("fail");
    Frames(3);
    EXPECT_TRUE(_animator->IsTriggerSet("fail"));
    _animator->ResetTrigger("fail");
    EXPECT_FALSE(_animator->IsTriggerSet("fail"));
    EXPECT_FALSE(_animator->ConsumeTrigger("fail"));
    _animator->SetTrigger("fail");
    EXPECT_TRUE(_animator->ConsumeTrigger("fail"));
    EXPECT_FALSE(_animator->GetBool("never set"));
}

TEST_F(AnimatorTest, TransitionsNamingMissingStatesAreRefused) {
    AnimatorStateMachine machine;
    machine.AddState("idle");
    // The refusal is logged when the transition is added; no animator has to run the machine.
    machine.AddTransition({"idle", "dance", {}});
    EXPECT_EQ(Logs().CountContaining("'idle' -> 'dance' names a missing state"), 1);
}

}  // namespace
