/*
 * Runs tweens frame by frame and compares object scales, plain floats and callback logs with
 * values worked out by hand. Tweens start through the static engine::Tweens calls and advance when
 * Frames steps the engine, so a frame count stands for time: 60 frames make one second. Getters,
 * setters and callbacks mostly capture locals of the test body by reference, which is how progress
 * reaches the expectations. The cases cover ease curves, completion, killing by target or id,
 * unscaled time, sequences, destroyed targets, rotation and the release of captured state.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;

class TweenTest : public EngineFixture {
protected:
    // The order matters: the base prepares the engine, then one frame is spent, then the object is
    // made. With the zero-length frame still ahead, Frames(15) would advance the clock by 14 steps
    // and the scale test would fall short of 1.75.
    void SetUp() override {
        EngineFixture::SetUp();
        Frames(1);  // leave the zero-length first frame behind
        transform = engine::GameObject::Create("t")->GetTransform();
    }
    // Not owned by the fixture: it dies with its game object, so a test that destroys the object
    // must not use it afterwards.
    engine::Transform* transform = nullptr;
};

TEST(EaseTest, CurvesStartAtZeroAndEndAtOne) {
    // Walks the enum by number, so it relies on the values being contiguous from 0; an ease
    // declared after OutElastic would not be covered. The number is streamed into the failure
    // message to tell which curve broke.
    for (int e = 0; e <= static_cast<int>(engine::Ease::OutElastic); ++e) {
        const auto ease = static_cast<engine::Ease>(e);
        EXPECT_FLOAT_EQ(engine::Evaluate(ease, 0), 0) << e;
        EXPECT_FLOAT_EQ(engine::Evaluate(ease, 1), 1) << e;
    }
    // Out-quad is 1 - (1 - t)^2, so 0.5 gives 1 - 0.25 = 0.75; out-expo is 1 - 2^(-10t), so 0.5
    // gives 1 - 2^-5.
    EXPECT_FLOAT_EQ(engine::Evaluate(engine::Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_NEAR(engine::Evaluate(engine::Ease::OutExpo, 0.5f), 1 - 1.0f / 32, 1e-6f);
    engine::Ease parsed;
    EXPECT_TRUE(engine::ParseEase("Linear", parsed));
    EXPECT_EQ(parsed, engine::Ease::Linear);
    EXPECT_FALSE(engine::ParseEase("Wobbly", parsed));
}

TEST_F(TweenTest, ScaleReachesItsEndWithTheDefaultEaseAndCompletesOnce) {
    int completed = 0;
    engine::Tweens::Scale(*transform, glm::vec3(2), 0.5f).OnComplete([&] { ++completed; });
    Frames(15);  // 0.25 s: out-quad is at 0.75 of the way
    // The scale goes from 1 to 2, so 0.75 of the way is 1 + 0.75 = 1.75. No ease is set, which
    // makes this value depend on the default one.
    EXPECT_NEAR(transform->GetLocalScale().x, 1.75f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(transform->GetLocalScale().x, 2.0f);
    EXPECT_EQ(completed, 1);
    // Steps past the end, where a finished tween that was still being updated would raise the
    // count to 2.
    Frames(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillingByTargetOrIdStopsWithoutCompleting) {
    int completed = 0;
    engine::Tweens::Scale(*transform, glm::vec3(3), 1).OnComplete([&] { ++completed; });
    float value = 0;
    engine::Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 10.0f, 1)
        .SetEase(engine::Ease::Linear)
        .SetId("value")
        .OnComplete([&] { ++completed; });
    Frames(30);
    // Kill returns how many tweens it ended. Scale has its transform as target without SetTarget
    // being called, which is why the pointer finds it.
    EXPECT_EQ(engine::Tweens::Kill(transform), 1);
    EXPECT_EQ(engine::Tweens::Kill(std::string("value")), 1);
    const float scaleAtKill = transform->GetLocalScale().x;
    Frames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(transform->GetLocalScale().x, scaleAtKill);
    // Linear from 0 to 10 over 1 s, killed after 30 frames: 10 * 0.5 = 5. The 60 frames since then
    // would have carried it to 10.
    EXPECT_NEAR(value, 5.0f, 1e-3f);

    engine::Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 0.0f, 1).SetId("value").OnComplete(
        [&] { ++completed; });
    engine::Tweens::Kill(std::string("value"), true);  // complete: jumps to the end
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillingByTargetFollowsRetargetsAndCompletesInTheOrderAdded) {
    engine::Transform* other = engine::GameObject::Create("other")->GetTransform();
    std::vector<std::string> order;
    // Adds a one-second tween that moves nothing and logs its name on completion. The name is
    // captured by value because the callback outlives the call. The returned reference lets the
    // caller set the target later, even after more tweens have been added.
    auto track = [&](const std::string& name) -> engine::Tween& {
        return engine::Tweens::To([] { return 0.0f; }, [](const float&) {}, 1.0f, 1)
            .OnComplete([&order, name] { order.push_back(name); });
    };
    engine::Tween& first = track("first");
    track("second").SetTarget(transform);
    first.SetTarget(transform);  // named after the second, still the first in line
    // The second SetTarget replaces the first, so this tween must not be among those killed
    // through transform.
    track("moved").SetTarget(transform).SetTarget(other);
    // A completion that starts a tween on the same target: it is killed too, as it comes later.
    track("chain").SetTarget(transform).OnComplete([&] {
        order.push_back("chain");
        track("late").SetTarget(transform);
    });
    // The count of 4 includes "late", which does not exist yet when Kill is called. "chain"
    // appears once in the log, since the second OnComplete replaces the callback that track had
    // set.
    EXPECT_EQ(engine::Tweens::Kill(transform, true), 4);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "chain", "late"}));
    EXPECT_FALSE(engine::Engine::Current().Tweens().IsTweening(transform));
    EXPECT_TRUE(engine::Engine::Current().Tweens().IsTweening(other));
    Frames(1);  // the finished ones leave the manager
    EXPECT_EQ(engine::Tweens::Kill(other), 1);
    EXPECT_EQ(engine::Tweens::Kill(transform), 0);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameStandsStill) {
    float scaled = 0, real = 0;
    engine::Tweens::To([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0f, 0.5f);
    // SetUpdate(true) puts this tween on unscaled time. With a time scale of 0, its 0.5 s still
    // pass in 30 frames, while the otherwise equal tween above stays at 0.
    engine::Tweens::To([&] { return real; }, [&](const float& v) { real = v; }, 1.0f, 0.5f).SetUpdate(true);
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
}

TEST_F(TweenTest, SequencesRunStepsIntervalsAndCallbacksInTimeOrder) {
    std::vector<std::string> events;
    float alpha = 0;
    auto& fadeIn = engine::Tweens::To([&] { return alpha; }, [&](const float& v) { alpha = v; }, 1.0f, 0.2f)
                       .OnComplete([&] { events.push_back("in@" + std::to_string(engine::Time::FrameCount())); });
    auto& fadeOut = engine::Tweens::To([&] { return alpha; }, [&](const float& v) { alpha = v; }, 0.0f, 0.2f);
    // Taken before the first step, so the expected frames are offsets from it: 0.2 s is 12 frames,
    // and 0.5 s more makes 42.
    const auto start = engine::Time::FrameCount();
    engine::Tweens::NewSequence()
        .Append(fadeIn)
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("hold@" + std::to_string(engine::Time::FrameCount())); })
        .Append(fadeOut)
        .OnComplete([&] { events.push_back("done"); });
    Frames(12);  // 0.2 s
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    Frames(30);  // + 0.5 s: the callback
    // The whole sequence lasts 0.9 s, or 54 frames, and 12 + 30 + 13 = 55 leaves one frame to
    // spare for the end.
    Frames(13);  // + 0.2 s: faded out
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    // An ASSERT rather than an EXPECT, because the lines below index into events.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "in@" + std::to_string(start + 12));
    EXPECT_EQ(events[1], "hold@" + std::to_string(start + 42));
    EXPECT_EQ(events[2], "done");
    // Nested tweens no longer run on their own.
    EXPECT_EQ(Engine().Tweens().Count(), 0u);
}

TEST_F(TweenTest, TweensOfDestroyedTargetsEndSilently) {
    int completed = 0;
    engine::Tweens::Scale(*transform, glm::vec3(2), 0.5f).OnComplete([&] { ++completed; });
    engine::GameObject::Destroy(transform->GetGameObject());
    // Twice the tween's 0.5 s, so a completion that was merely late would show up too.
    Frames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Engine().Tweens().Count(), 0u);
}

// What a tween's callbacks hold goes with the tween in the frame it ends, however it ends.
TEST_F(TweenTest, AnEndedTweenLetsGoOfWhatItsCallbacksHoldInTheFrameItEnds) {
    // Once this returns, the callback inside the tween holds the last strong reference to the
    // token. The weak pointer therefore expires exactly when the tween drops its callback, which
    // makes the release observable from outside.
    const auto held = [](engine::Tween& tween) {
        auto token = std::make_shared<int>(0);
        tween.OnComplete([token] {});
        return std::weak_ptr<int>(token);
    };
    float value = 0;
    const auto setter = [&value](const float& v) { value = v; };
    const auto getter = [&value] { return value; };

    const std::weak_ptr<int> completed = held(engine::Tweens::Scale(*transform, glm::vec3(2), 0.1f));
    // 0.1 s is 6 frames: after 5 the tween still runs, after 7 it has ended.
    Frames(5);
    EXPECT_FALSE(completed.expired()) << "still running";
    Frames(2);
    EXPECT_TRUE(completed.expired()) << "completed";

    const std::weak_ptr<int> killed = held(engine::Tweens::To(getter, setter, 1.0f, 1).SetId("slow"));
    Frames(1);
    engine::Tweens::Kill(std::string("slow"));
    Frames(1);
    EXPECT_TRUE(killed.expired()) << "killed between frames";

    // Killed by a later tween's step, after its own turn in the pass, while nothing else ends.
    const std::weak_ptr<int> early = held(engine::Tweens::To(getter, setter, 1.0f, 1).SetId("early"));
    int steps = 0;
    // "early" was added first, so it has already had its turn in the third pass when this callback
    // kills it. The release must then happen in that same pass, with no further frame to help.
    engine::Tweens::To(getter, setter, 1.0f, 1).SetId("killer").OnUpdate([&steps] {
        if (++steps == 3) engine::Tweens::Kill(std::string("early"));
    });
    Frames(3);
    ASSERT_EQ(steps, 3);
    EXPECT_TRUE(early.expired()) << "killed during the pass";
    engine::Tweens::Kill(std::string("killer"));

    engine::Transform* doomed = engine::GameObject::Create("doomed")->GetTransform();
    const std::weak_ptr<int> orphaned = held(engine::Tweens::Scale(*doomed, glm::vec3(2), 1));
    Frames(1);
    engine::GameObject::Destroy(doomed->GetGameObject());
    Frames(2);
    EXPECT_TRUE(orphaned.expired()) << "its target destroyed";
}

TEST_F(TweenTest, RotateTurnsTheShortestWay) {
    transform->SetEulerAngles({0, 350, 0});
    engine::Tweens::Rotate(*transform, {0, 10, 0}, 1).SetEase(engine::Ease::Linear);
    // From 350 to 10 the short way is 20 degrees, so half of it lands on 360, that is 0.
    // Interpolating the plain numbers would give 180 here.
    Frames(30);
    EXPECT_NEAR(transform->GetEulerAngles().y, 0.0f, 0.05f);  // through 0, not back through 180
    Frames(30);
    EXPECT_NEAR(transform->GetEulerAngles().y, 10.0f, 1e-2f);
}

}  // namespace
