/*
 * Runs coroutine routines on a component through whole frames and reads the strings they push to
 * see in which frame a wait resumed. The fixture steps one frame and creates the host; a test
 * starts routines on it, and Frames(n) then moves the engine on so that suspended routines reach
 * their next lines. The engine's routine count shows whether ended or stopped routines are still
 * held.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;

class Host : public engine::Component {
public:
    std::vector<std::string> steps;

    engine::Routine Frames3() {
        steps.push_back("first");
        co_await engine::NextFrame();
        steps.push_back("second");
        co_await engine::NextFrame();
        steps.push_back("third");
    }
    engine::Routine Scaled(float seconds) {
        co_await engine::WaitSeconds(seconds);
        steps.push_back("scaled");
    }
    engine::Routine Real(float seconds) {
        co_await engine::WaitRealSeconds(seconds);
        steps.push_back("real");
    }
    engine::Routine EndOfFrameTwice() {
        co_await engine::EndOfFrame();
        steps.push_back("end1@" + std::to_string(engine::Time::FrameCount()));
        co_await engine::EndOfFrame();
        steps.push_back("end2@" + std::to_string(engine::Time::FrameCount()));
    }
    engine::Routine StopsItself() {
        steps.push_back("before");
        co_await engine::NextFrame();
        // Stopping takes effect at the next co_await, not here, so the push below still happens.
        StopRoutine(_self);
        steps.push_back("until the next wait");
        co_await engine::NextFrame();
        steps.push_back("never");
    }
    // Filled by the test once StartRoutine has returned, which is after the first step has run;
    // StopsItself therefore reads it only after a wait.
    engine::RoutineId _self = 0;
};

class RoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Frames(1);
        host = engine::GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOneStepPerFrame) {
    host->StartRoutine(host->Frames3());
    EXPECT_EQ(host->steps, std::vector<std::string>{"first"});
    Frames(1);
    EXPECT_EQ(host->steps.size(), 2u);
    Frames(1);
    EXPECT_EQ(host->steps.back(), "third");
    EXPECT_EQ(Engine().Routines().Count(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroRealWaitsDoNot) {
    host->StartRoutine(host->Scaled(0.1f));
    host->StartRoutine(host->Real(0.1f));
    engine::Time::SetTimeScale(0);
    Frames(7);  // 7/60 s > 0.1 s of real time
    EXPECT_EQ(host->steps, std::vector<std::string>{"real"});
    engine::Time::SetTimeScale(1);
    // Five frames make 5/60 = 0.083 s of scaled time, short of 0.1; the two below bring it to 7/60
    // = 0.117. The seven frames at scale zero added nothing.
    Frames(5);
    EXPECT_EQ(host->steps.size(), 1u);
    Frames(2);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheFrameItWasStartedIn) {
    host->StartRoutine(host->EndOfFrameTwice());
    Frames(2);
    // The count still names the last frame stepped, so the two waits ended in consecutive frames,
    // f - 1 and f.
    const auto f = engine::Time::FrameCount();
    EXPECT_EQ(host->steps, (std::vector<std::string>{"end1@" + std::to_string(f - 1), "end2@" + std::to_string(f)}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectsActivity) {
    host->StartRoutine(host->Frames3());
    host->GetGameObject()->SetActive(false);
    // Switching the object back on does not revive a routine that its deactivation ended.
    host->GetGameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(host->steps, std::vector<std::string>{"first"});

    host->StartRoutine(host->Frames3());
    engine::GameObject::Destroy(host->GetGameObject());
    Frames(3);
    EXPECT_EQ(Engine().Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndInactiveObjectsStartNone) {
    host->_self = host->StartRoutine(host->StopsItself());
    Frames(3);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"before", "until the next wait"}));
    EXPECT_EQ(Engine().Routines().Count(), 0u);
    host->GetGameObject()->SetActive(false);
    // Id 0 means nothing was started. Calling Frames3() runs none of its body by itself, so
    // `steps` keeps its two entries.
    EXPECT_EQ(host->StartRoutine(host->Frames3()), 0u);
    EXPECT_EQ(host->steps.size(), 2u);
}

}  // namespace
