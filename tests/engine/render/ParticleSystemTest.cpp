#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public testing_support::EngineFixture {
protected:
    // A firework: one burst of 40 at the start, lifetimes about a second.
    ParticleSystem* MakeFirework(const char* name = "firework", const glm::vec3& position = {0, 1, 0}) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        auto* system = object->AddComponent<ParticleSystem>();
        system->bursts = {{0.0f, 40}};
        system->gravityModifier = 1.0f;
        return system;
    }

    static std::vector<glm::vec3> Positions(const ParticleSystem& system) {
        std::vector<glm::vec3> result;
        for (const auto& p : system.Particles()) result.push_back(p.position);
        return result;
    }

    // Runs a fresh world with the given seed and returns the particles after a few frames, and
    // the global random source's next value.
    std::pair<std::vector<glm::vec3>, float> RunOnce(std::uint64_t seed) {
        engine::Random::Seed(seed);
        Engine().LoadWorldNow("test");
        ParticleSystem* system = MakeFirework();
        Frames(10);
        return {Positions(*system), engine::Random::Value()};
    }
};

TEST_F(ParticleSystemTest, RunsRepeatExactlyAndLeaveTheGlobalRandomSourceAlone) {
    const auto first = RunOnce(7);
    const auto second = RunOnce(7);
    ASSERT_EQ(first.first.size(), 40u);
    EXPECT_EQ(first.first, second.first);

    engine::Random::Seed(7);
    const float untouched = engine::Random::Value();
    EXPECT_EQ(first.second, untouched);

    // Another game seed draws another pattern.
    EXPECT_NE(RunOnce(8).first, first.first);
}

TEST_F(ParticleSystemTest, SystemsInDifferentPlacesDrawDifferentPatterns) {
    ParticleSystem* left = MakeFirework("left", {0, 0, 0});
    ParticleSystem* right = MakeFirework("right", {0, 0, 0});
    Frames(3);
    ASSERT_EQ(left->ParticleCount(), 40);
    EXPECT_NE(Positions(*left), Positions(*right));

    // A fixed seed restarts the stream: two systems with the same seed move alike.
    left->SetRandomSeed(99);
    right->SetRandomSeed(99);
    left->Clear();
    right->Clear();
    left->Emit(5);
    right->Emit(5);
    EXPECT_EQ(Positions(*left), Positions(*right));
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleEvenAcrossTheZeroLengthFirstFrame) {
    ParticleSystem* system = MakeFirework();
    system->bursts = {{0.0f, 10}, {0.5f, 5}};
    system->startLifetime = 10.0f;
    system->lifetimeVariation = 0.0f;
    Frames(1);  // the engine's first frame has no length
    EXPECT_EQ(system->ParticleCount(), 10);
    Frames(20);  // a third of a second
    EXPECT_EQ(system->ParticleCount(), 10);
    Frames(20);
    EXPECT_EQ(system->ParticleCount(), 15);
    Frames(60);  // the cycle is over and does not loop
    EXPECT_EQ(system->ParticleCount(), 15);
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingCyclesRepeatTheirBurstsAndRatesEmitSteadily) {
    ParticleSystem* system = MakeFirework();
    system->looping = true;
    system->duration = 0.5f;
    system->bursts = {{0.0f, 3}};
    system->rateOverTime = 30.0f;
    system->startLifetime = 100.0f;
    system->Stop(true);
    system->Play();
    system->Simulate(1.0f);  // two whole cycles: bursts at 0 and 0.5; 30 from the rate
    EXPECT_EQ(system->ParticleCount(), 3 + 3 + 30);
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieOutAndDeactivationClearsThem) {
    ParticleSystem* system = MakeFirework();
    system->startLifetime = 0.5f;
    Frames(2);
    ASSERT_EQ(system->ParticleCount(), 40);
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 40);
    Frames(60);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());

    system->Play();
    Frames(2);
    EXPECT_EQ(system->ParticleCount(), 40);
    system->GetGameObject()->SetActive(false);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_TRUE(ParticleSystem::Active().empty());
    // Shown again, a play-on-awake system starts a new cycle.
    system->GetGameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 40);
}

TEST_F(ParticleSystemTest, ParticlesFallFadeAndShrinkOverTheirLife) {
    ParticleSystem* system = MakeFirework();
    system->startSpeed = 0.0f;
    system->startColor = {1, 0.5f, 0, 0.8f};
    system->lifetimeVariation = 0.0f;
    system->sizeVariation = 0.0f;
    system->startLifetime = 1.0f;
    system->endAlpha = 0.0f;
    system->endSizeFactor = 0.5f;
    system->Stop(true);
    system->Play();
    system->Simulate(0.0f);
    system->Simulate(0.5f);
    ASSERT_EQ(system->ParticleCount(), 40);
    const auto& p = system->Particles().front();
    EXPECT_NEAR(p.position.y, 1.0f - 9.81f * 0.25f, 1e-4f);  // one step of gravity
    EXPECT_NEAR(system->CurrentColor(p).a, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(system->CurrentColor(p).r, 1.0f);
    EXPECT_NEAR(system->CurrentSize(p), 0.15f, 1e-5f);
    // A new start colour changes new particles only.
    system->startColor = {0, 0, 1, 1};
    EXPECT_FLOAT_EQ(system->CurrentColor(p).r, 1.0f);
}

}  // namespace
