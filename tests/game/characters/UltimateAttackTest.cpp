/*
 * Checks the charged special attack together with its indicator and sounds, then two smaller
 * effects on their own. The fixture builds a character by hand, installs a silent sound player
 * that records what is played, and starts moves through a driver component so that they begin
 * inside a frame's update. Charge passes from the attack to the indicator, where the tests read it
 * as disc and ring scales. A running move shows the burst and holds a looping voice; its end or a
 * break stops the loop and puts the indicator back at rest. Only an end by itself reaches the
 * callback that the fixture counts.
 */
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullSoundPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/BloodColorEffect.h"
#include "game/characters/BombIndicator.h"
#include "game/characters/UltimateIndicator.h"
#include "game/characters/UltimateMeleeAttack.h"
#include "game/content/SoundNames.h"
#include "support/EngineFixture.h"

namespace {

using fidgo::UltimateIndicator;
using fidgo::UltimateMeleeAttack;

// Runs a call inside the next frame's Update, as a game component would.
class Driver : public engine::Component {
public:
    // Holds at most one pending call; setting another before the next update replaces it.
    std::function<void()> call;

protected:
    void Update() override {
        // The exchange empties the field before the call runs, so it runs once and may itself set
        // a new call for the next update.
        if (call) std::exchange(call, nullptr)();
    }
};

// An ultimate with its indicator (ring, disc and burst), as a character template would carry it.
class UltimateAttackTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto player = std::make_unique<engine::NullSoundPlayer>();
        // Taken before the move because Install receives the ownership. The pointer is good until
        // TearDown installs another player.
        sound = player.get();
        engine::SoundPlayer::Install(std::move(player));

        engine::GameObject* object = engine::GameObject::Create("Character");
        indicator = engine::GameObject::Create("Indicator", object->GetTransform())->AddComponent<UltimateIndicator>();
        indicator->_minScale = 0.2f;
        indicator->_baseScale = 1.0f;
        indicator->_back = engine::GameObject::Create("Back", indicator->GetTransform())->GetTransform();
        indicator->_indicator = engine::GameObject::Create("Disc", indicator->GetTransform())->GetTransform();
        engine::GameObject* burst = engine::GameObject::Create("Burst", indicator->GetTransform());
        indicator->_chargeComplete = burst->AddComponent<engine::ParticleSystem>();
        // Activating the burst object must not start the particles by itself; the indicator has to
        // play them.
        indicator->_chargeComplete->playOnAwake = false;
        indicator->_completeChargeSound = engine::AudioClip("charge_complete");
        burst->SetActive(false);
        // Runs after the scales and child transforms are set, and before the attack is given this
        // indicator.
        indicator->Init();

        ultimate = object->AddComponent<UltimateMeleeAttack>();
        ultimate->_indicator = indicator;
        ultimate->_specialAttackAudioClip = engine::AudioClip(fidgo::SoundNames::ULTIMATE_LOOP);
        // 30 is the base amount, the charge that AddCharge() adds when called without a number.
        ultimate->Init(30.0f);
        driver = object->AddComponent<Driver>();
        Frames(1);
    }
    void TearDown() override {
        // The objects go first, while the recording player is still installed. The fresh player
        // then keeps this test's voices and records out of the next one.
        EngineFixture::TearDown();
        engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
    }

    // Starts the move inside the next frame; that frame is run.
    void StartInFrame(float duration) {
        // Counts only calls of the end callback, so a test can tell a move that ran out from one
        // that was broken off or replaced.
        driver->call = [this, duration] { ultimate->StartUltimate(duration, [this] { ++ends; }); };
        Frames(1);
    }
    float Disc() const { return indicator->_indicator->GetLocalScale().x; }
    float Ring() const { return indicator->_back->GetLocalScale().x; }
    bool DiscShown() const { return indicator->_indicator->GetGameObject()->IsActiveSelf(); }
    bool BurstShown() const { return indicator->_chargeComplete->GetGameObject()->IsActiveSelf(); }
    // The loop's voice, if one plays or waits.
    const engine::NullSoundPlayer::Voice* Loop() const {
        // The index is -1 while no loop is held, which matches no voice and so gives null.
        const auto found = sound->Voices().find(ultimate->IndexSoundSpecialAttack());
        return found == sound->Voices().end() ? nullptr : &found->second;
    }

    engine::NullSoundPlayer* sound = nullptr;
    UltimateIndicator* indicator = nullptr;
    UltimateMeleeAttack* ultimate = nullptr;
    Driver* driver = nullptr;
    int ends = 0;
};

TEST_F(UltimateAttackTest, ChargeStaysWithinTheMeterAndTheDiscShowsIt) {
    struct Step {
        float add;  // 0: the base amount
        float charge;
        float disc;
    };
    // Rest 0.2, ring 1: the disc shows (1 - 0.2) / 100 per point.
    const Step steps[] = {
        {0, 30, 0.24f}, {50, 80, 0.64f}, {0, 100, 0.8f}, {25, 100, 0.8f}, {-130, 0, 0.0f}, {-5, 0, 0.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.charge);
        // Zero picks the overload without a number, so a row cannot ask for an addition of exactly
        // zero.
        if (step.add == 0) {
            ultimate->AddCharge();
        } else {
            ultimate->AddCharge(step.add);
        }
        EXPECT_FLOAT_EQ(ultimate->Charge(), step.charge);
        EXPECT_FLOAT_EQ(indicator->Value(), step.charge);
        EXPECT_NEAR(Disc(), step.disc, 1e-5f);
    }
    EXPECT_FALSE(BurstShown()) << "a full meter gives no signal of its own";
    EXPECT_TRUE(sound->PlayedSounds().empty());
    // The component stays disabled while it only gathers charge.
    EXPECT_FALSE(ultimate->IsEnabled()) << "it takes no frames of its own";
}

TEST_F(UltimateAttackTest, TheRingGrowsAndTheDiscKeepsItsValue) {
    ultimate->AddCharge(50);
    // The argument is added to the base scale, so the ring becomes 1 + 0.5. The disc is worked out
    // again at once from the stored 50 points: 50 * 1.3 / 100 = 0.65.
    indicator->UpdateSize(0.5f);
    EXPECT_FLOAT_EQ(Ring(), 1.5f);
    EXPECT_FLOAT_EQ(indicator->MaxScale(), 1.5f);
    EXPECT_NEAR(Disc(), 50 * (1.5f - 0.2f) / 100, 1e-5f);
    ultimate->AddCharge(50);
    EXPECT_NEAR(Disc(), 100 * (1.5f - 0.2f) / 100, 1e-5f) << "charging uses the grown ring";
    indicator->ResetIndicator();
    EXPECT_FLOAT_EQ(Ring(), 1.0f);
    // A reset gives the rest size, unlike charging down to zero, which shrinks the disc to
    // nothing.
    EXPECT_FLOAT_EQ(Disc(), 0.2f);
    EXPECT_FLOAT_EQ(indicator->Value(), 0.0f);
}

TEST_F(UltimateAttackTest, AMoveOfNoLengthShowsTheBurstAndEndsInTheFrameItStarted) {
    ultimate->AddCharge(40);
    StartInFrame(0.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ultimate->IsRunning());
    EXPECT_FLOAT_EQ(ultimate->Charge(), 0.0f);
    // Both sounds were asked for even though the move was over within the frame; the record keeps
    // what was played, while Voices() holds only what is still there.
    EXPECT_EQ(sound->PlayedSounds(), (std::vector<std::string>{"charge_complete", "ultimate_loop"}));
    // The burst was played, then the end put the indicator back at rest.
    EXPECT_TRUE(DiscShown());
    EXPECT_FALSE(BurstShown());
    EXPECT_FALSE(indicator->_chargeComplete->IsPlaying());
    EXPECT_FLOAT_EQ(Disc(), 0.2f);
    EXPECT_EQ(ultimate->IndexSoundSpecialAttack(), -1);
    EXPECT_TRUE(sound->Voices().empty()) << "the loop was stopped";
    Frames(60);
    EXPECT_EQ(ends, 1) << "the end call runs once";
}

TEST_F(UltimateAttackTest, AMoveLastsItsDurationInGameTimeWithItsLoopHeldBackAtFirst) {
    StartInFrame(1.0f);
    ASSERT_TRUE(ultimate->IsRunning());
    EXPECT_TRUE(BurstShown());
    EXPECT_FALSE(DiscShown());
    ASSERT_NE(Loop(), nullptr);
    EXPECT_TRUE(Loop()->loop);
    EXPECT_TRUE(Loop()->paused);
    Frames(30);  // 0.5 s
    EXPECT_TRUE(Loop()->paused);
    Frames(10);  // past 0.6 s of real time
    // Some 40 frames after the start make about 0.67 s, so the hold of 0.6 s is over while the
    // move still has a third of a second to go.
    EXPECT_FALSE(Loop()->paused);

    // A stopped game holds the move: it counts game time.
    engine::Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_TRUE(ultimate->IsRunning());
    engine::Time::SetTimeScale(1.0f);
    // The frames that count are 30 + 10 + 19 = 59, just under one second; the 120 stopped ones add
    // nothing. Three more pass the end.
    Frames(19);
    EXPECT_TRUE(ultimate->IsRunning());
    Frames(3);
    EXPECT_FALSE(ultimate->IsRunning());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(sound->Voices().empty());
}

TEST_F(UltimateAttackTest, InfinityRunsUntilABreakWhichSkipsTheEndCall) {
    ultimate->StartInfinityUltimate();
    EXPECT_TRUE(ultimate->IsInfinity());
    EXPECT_FLOAT_EQ(ultimate->Charge(), 100.0f);
    EXPECT_FALSE(BurstShown()) << "full without the burst";
    // A duration of zero would normally end the move in this same frame. In infinity mode it is
    // still running 600 frames later, about ten seconds.
    StartInFrame(0.0f);
    Frames(600);
    EXPECT_TRUE(ultimate->IsRunning());
    EXPECT_EQ(ends, 0);

    ultimate->BreakUltimate();
    EXPECT_EQ(Logs().Count("Stop ULTIMATE"), 1);
    EXPECT_FALSE(ultimate->IsRunning());
    EXPECT_FLOAT_EQ(ultimate->Charge(), 0.0f);
    EXPECT_TRUE(DiscShown());
    EXPECT_TRUE(sound->Voices().empty());
    Frames(10);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(ultimate->IsInfinity()) << "never cleared";
}

TEST_F(UltimateAttackTest, ABreakBeforeTheLoopResumesLeavesNothingToResume) {
    StartInFrame(5.0f);
    const int loop = ultimate->IndexSoundSpecialAttack();
    // Makes sure there was a loop to break; with -1 the check that it no longer plays would prove
    // nothing.
    ASSERT_NE(loop, -1);
    Frames(10);
    ultimate->BreakUltimate();
    // Ten frames before the break and sixty after it go well past the 0.6 s at which the loop
    // would have been resumed.
    Frames(60);
    EXPECT_FALSE(sound->IsPlaying(loop));
    EXPECT_TRUE(sound->Voices().empty());

    // With nothing running a break only logs.
    Logs().Clear();
    ultimate->BreakUltimate();
    EXPECT_EQ(Logs().Count("Stop ULTIMATE"), 1);
    EXPECT_FLOAT_EQ(ultimate->Charge(), 0.0f);
}

TEST_F(UltimateAttackTest, AMoveStartedOverARunningOneReplacesIt) {
    StartInFrame(5.0f);
    const int first = ultimate->IndexSoundSpecialAttack();
    Frames(5);
    StartInFrame(0.5f);
    EXPECT_FALSE(sound->IsPlaying(first)) << "the first move's loop goes with it";
    EXPECT_EQ(sound->Voices().size(), 1u);
    // 40 frames cover the second move's 0.5 s but not the first one's 5 s. A single end call
    // therefore also shows that replacing the first move did not run its callback.
    Frames(40);
    EXPECT_FALSE(ultimate->IsRunning());
    EXPECT_EQ(ends, 1) << "only the second move ends by itself";
    EXPECT_TRUE(sound->Voices().empty());
}

TEST_F(UltimateAttackTest, WithoutClipsTheMoveRunsSilently) {
    // An empty clip leaves the sound out but nothing else: the burst still shows and the end call
    // still comes.
    ultimate->_specialAttackAudioClip = {};
    indicator->_completeChargeSound = {};
    StartInFrame(0.1f);
    EXPECT_TRUE(BurstShown());
    Frames(10);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(sound->PlayedSounds().empty());
    EXPECT_TRUE(sound->Voices().empty());
}

// Holds the tests of parts that need neither the attack nor a sound player, so each builds just
// the objects it uses.
class UltimateFamilyTest : public testing_support::EngineFixture {};

TEST_F(UltimateFamilyTest, TheBombDiscFollowsTheValueWithinRestAndRing) {
    auto* bomb = engine::GameObject::Create("Bomb")->AddComponent<fidgo::BombIndicator>();
    bomb->_minScale = 0.2f;
    bomb->_back = engine::GameObject::Create("Back", bomb->GetTransform())->GetTransform();
    bomb->_indicator = engine::GameObject::Create("Disc", bomb->GetTransform())->GetTransform();
    bomb->Init(1.5f);
    EXPECT_FLOAT_EQ(bomb->_back->GetLocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(bomb->_indicator->GetLocalScale().x, 0.2f);
    struct Case {
        float value;
        float disc;
    };
    // The disc is value * (1.5 - 0.2), held between rest and ring: 0.5 gives 0.65, 0.1 gives 0.13
    // and is raised to 0.2, 2.0 gives 2.6 and is cut to 1.5. Value() keeps the number as passed,
    // without those limits.
    for (const Case& c : {Case{0.0f, 0.2f}, Case{0.1f, 0.2f}, Case{0.5f, 0.65f}, Case{1.0f, 1.3f}, Case{2.0f, 1.5f}}) {
        SCOPED_TRACE(c.value);
        bomb->UpdateSize(c.value, false);
        EXPECT_FLOAT_EQ(bomb->Value(), c.value);
        EXPECT_NEAR(bomb->_indicator->GetLocalScale().x, c.disc, 1e-5f);
    }
    EXPECT_TRUE(bomb->_indicator->GetGameObject()->IsActiveSelf());
    // The second argument set to true hides the disc, whatever the value.
    bomb->UpdateSize(1.0f, true);
    EXPECT_FALSE(bomb->_indicator->GetGameObject()->IsActiveSelf());
}

TEST_F(UltimateFamilyTest, TheEffectTakesTheColourAndKeepsItsAlpha) {
    auto* effect = engine::GameObject::Create("Blood")->AddComponent<fidgo::BloodColorEffect>();
    effect->_particleSystem = effect->GetGameObject()->AddComponent<engine::ParticleSystem>();
    effect->_particleSystem->startColor = engine::Color(1, 1, 1, 0.4f);
    effect->SetColor(engine::Color(0.1f, 0.6f, 0.3f, 1.0f));
    // Red, green and blue come from the colour passed in, while the alpha stays at the system's
    // own 0.4 instead of the 1.0 given.
    EXPECT_EQ(effect->_particleSystem->startColor, engine::Color(0.1f, 0.6f, 0.3f, 0.4f));
}

}  // namespace
