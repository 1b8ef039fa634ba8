/*
 * Checks when delayed calls run, in what order, and what makes them lapse. Each test queues
 * lambdas that append a label to one shared list, steps frames and compares the list, so timing
 * and order are read together. The expected frame counts fit a step of 1/60 s and would need
 * recounting if the fixture's step changed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/Invoker.h"
#include "support/EngineFixture.h"

namespace {

class InvokerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Frames(2);
    }
    std::vector<std::string> calls;
};

TEST_F(InvokerTest, RunsOnceAfterTheRealDelayWhateverTheTimeScale) {
    fidgo::Invoker::InvokeDelayed([this] { calls.push_back("late"); }, 0.5f);
    engine::Time::SetTimeScale(0);
    // 29 frames are about 0.483 s and 31 about 0.517 s, so the checks fall on either side of 0.5 s
    // without depending on rounding at frame 30.
    Frames(29);
    EXPECT_TRUE(calls.empty());
    Frames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"late"});
    Frames(60);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(InvokerTest, ZeroDelayWaitsForTheNextStepAndSameFrameCallsKeepTheirOrder) {
    fidgo::Invoker::InvokeDelayed(
        [this] {
            calls.push_back("first");
            // Queued while calls are being run, so even a zero delay must wait for the next frame.
            fidgo::Invoker::InvokeDelayed([this] { calls.push_back("nested"); }, 0);
        },
        0);
    fidgo::Invoker::InvokeDelayed([this] { calls.push_back("second"); }, 0);
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    Frames(1);
    EXPECT_EQ(calls.back(), "nested");
}

TEST_F(InvokerTest, CallsRunAtTheirOwnDueFrameAndThoseDueTogetherInTheOrderMade) {
    // Made longest first: the ones falling due in the same frame still run in the order made.
    const std::vector<std::pair<std::string, float>> made = {
        {"0.25 s", 0.25f}, {"0.06 s", 0.06f}, {"within a frame", 0.01f}, {"within a frame, sooner", 0.001f}, {"0.12 s", 0.12f}};
    for (const auto& [name, delay] : made) {
        fidgo::Invoker::InvokeDelayed([this, name = name] { calls.push_back(name); }, delay);
    }
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"within a frame", "within a frame, sooner"}));
    // Four frames in total, about 0.067 s, pass 0.06 s; the next check, at eight, passes 0.12 s,
    // and the last, at seventeen, passes 0.25 s.
    Frames(3);
    EXPECT_EQ(calls.back(), "0.06 s");
    Frames(4);
    EXPECT_EQ(calls.size(), 4u);
    Frames(9);
    EXPECT_EQ(calls, (std::vector<std::string>{"within a frame", "within a frame, sooner", "0.06 s", "0.12 s", "0.25 s"}));
}

TEST_F(InvokerTest, PendingCallsAreDroppedWithTheirWorld) {
    Engine().RegisterWorld("next", [] {});
    fidgo::Invoker::InvokeDelayed([this] { calls.push_back("dropped"); }, 0.1f);
    // The load completes well before 0.1 s is up, and 30 frames go far past the due time.
    Engine().LoadWorld("next");
    Frames(30);
    EXPECT_TRUE(calls.empty());
    fidgo::Invoker::InvokeDelayed([this] { calls.push_back("new world"); }, 0);
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"new world"});
}

TEST_F(InvokerTest, AnOwnedCallIsDroppedWhenItsOwnerIsDestroyedFirst) {
    engine::GameObject* kept = engine::GameObject::Create("kept");
    engine::GameObject* gone = engine::GameObject::Create("gone");
    fidgo::Invoker::InvokeDelayed(kept, [this] { calls.push_back("kept"); }, 0.1f);
    fidgo::Invoker::InvokeDelayed(gone, [this] { calls.push_back("gone"); }, 0.1f);
    // Both calls have the same delay, so only the destroyed owner can explain the missing one.
    engine::GameObject::Destroy(gone);
    Frames(10);
    EXPECT_EQ(calls, std::vector<std::string>{"kept"});
}

}  // namespace
