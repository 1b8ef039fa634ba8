/*
 * Checks single bot states from inside: where wandering picks its destinations, when a bot that
 * gets nowhere jumps, and how the timed states count. The wandering tests run a real bot in an
 * arena and change the distance fields of its state directly. The timer tests need no arena; they
 * put the state alone on a bare object and step it frame by frame through activation, pause,
 * resumption and deactivation.
 */
#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "BotArenaFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/bots/FallState.h"
#include "game/bots/MoveState.h"
#include "game/bots/StandState.h"
#include "support/EngineFixture.h"

namespace bot_test {
namespace {

using fidgo::AI;
using fidgo::EnemyStateType;

class MoveStateTest : public BotArenaFixture {
protected:
    // Leaves height out, so a body standing slightly above or below a mesh point still counts as
    // being at it.
    static float Horizontal(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }
};

// With _minDistance equal to _maxDistance the radius is fixed, but the point inside the unit
// sphere scales it: destinations come at every distance up to the radius.
TEST_F(MoveStateTest, RandomPointsWithAFixedRadiusFillTheWholeDisc) {
    BuildArena();
    auto& wander = StateOf<fidgo::MoveState>(Bot());
    wander._minDistance = wander._maxDistance = 3;
    float nearest = 100, farthest = 0;
    for (int draw = 0; draw < 300; ++draw) {
        const glm::vec3 point = wander.GetRandomPoint(glm::vec3(0.0f));
        // The draw comes from a sphere, yet each point must lie at the height of the mesh,
        // whatever height was drawn.
        ASSERT_NEAR(point.y, 0, 0.05f);
        nearest = std::min(nearest, Horizontal(point, glm::vec3(0.0f)));
        farthest = std::max(farthest, Horizontal(point, glm::vec3(0.0f)));
    }
    EXPECT_LT(nearest, 1.0f);
    EXPECT_GT(farthest, 2.5f);
    EXPECT_LE(farthest, 3.0f + 0.01f);
}

TEST_F(MoveStateTest, WithoutAMeshPointInReachTheCentreItselfIsTheDestination) {
    BuildArena();
    AI& bot = Bot();
    auto& wander = StateOf<fidgo::MoveState>(bot);
    const glm::vec3 high(1, 50, 2);
    // Exact equality is meant: the centre comes back untouched, its height of 50 included, and is
    // not moved onto the mesh.
    EXPECT_EQ(wander.GetRandomPoint(high), high);
    // Points of the mesh whose area is not in the agent's mask are out of reach too.
    bot.GetGameObject()->GetComponent<engine::NavMeshAgent>()->SetAreaMask(1 << 7);
    EXPECT_EQ(wander.GetRandomPoint(glm::vec3(0.0f)), glm::vec3(0.0f));
}

TEST_F(MoveStateTest, ADestinationWithinTheStoppingDistanceIsReplacedInTheSameStep) {
    // A wandering chance of 1 and a spell of 100 s keep the bot in Move, so a new target can only
    // come from the wandering itself.
    botConfig = Config(1, 100);
    Arena arena;
    arena.minDistance = arena.maxDistance = 0;  // the first destination is where the bot stands
    BuildArena(arena);
    AI& bot = Bot();
    StartPlay();
    auto& wander = StateOf<fidgo::MoveState>(bot);
    ASSERT_EQ(bot.CurrentStateType(), EnemyStateType::Move);
    ASSERT_LT(Horizontal(wander.Target(), bot.GetTransform()->GetPosition()), 0.3f);
    // The range opens only after the first destination was drawn at the bot's feet; the next draw
    // then has room to land elsewhere, and a single frame must be enough for it.
    wander._minDistance = wander._maxDistance = 4;
    Frames(1);
    EXPECT_GT(Horizontal(wander.Target(), bot.GetTransform()->GetPosition()), 0.3f);
}

struct StandStillCase {
    float moveSpeed;
    bool jumps;
};

// gtest finds this by argument-dependent lookup and prints the speed in place of the raw bytes of
// the row.
void PrintTo(const StandStillCase& row, std::ostream* os) { *os << "speed " << row.moveSpeed; }

class StandStillTest : public MoveStateTest, public testing::WithParamInterface<StandStillCase> {};

TEST_P(StandStillTest, ABotThatStandsStillJumpsAfterItsResetTimeAndOneThatWalksNeverDoes) {
    botConfig = Config(1, 100, {{"_moveSpeed", GetParam().moveSpeed}});
    BuildArena();
    AI& bot = Bot();
    StartPlay();
    int jumps = 0;
    // Counts entries into Jump, so a jump that has already ended by the time of the check is not
    // missed.
    bot.ChangeStateNotification().Add([&](EnemyStateType, EnemyStateType to) { jumps += to == EnemyStateType::Jump; });
    Seconds(0.65f);
    EXPECT_EQ(jumps, 0);
    // The still bot must jump between 0.65 s and 0.8 s after the start; the walking one is watched
    // until 4.65 s, several times that long.
    Seconds(GetParam().jumps ? 0.15f : 4.0f);
    EXPECT_EQ(jumps, GetParam().jumps ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, StandStillTest, testing::Values(StandStillCase{0, true}, StandStillCase{5, false}),
                         [](const testing::TestParamInfo<StandStillCase>& info) {
                             return info.param.jumps ? std::string("Still") : std::string("Walking");
                         });

// The two timer states: once their time has passed they ask on every frame step; a paused or
// finished state counts nothing.
class TimerStateTest : public testing_support::EngineFixture {
protected:
    // The duration and the request come in as member pointers, so one body serves both state types
    // although their fields have different names.
    template <class TState>
    void Check(float TState::*duration, engine::Event<> TState::*request) {
        auto* state = engine::GameObject::Create("Bot")->AddComponent<TState>();
        state->*duration = 0.5f;
        // Disabled by hand first, so that the enabled check below can only pass through
        // ActivateState.
        state->SetEnabled(false);
        int requests = 0;
        (state->*request).Add([&] { ++requests; });
        Frames(1);
        state->ActivateState();
        EXPECT_TRUE(state->IsEnabled());
        Frames(20);
        state->Pause();
        // Had the pause not held, 20 + 30 frames would make about 0.83 s, well past the 0.5 s, and
        // requests would have come in.
        Frames(30);
        EXPECT_EQ(requests, 0);
        EXPECT_NEAR(state->CurrentTime(), 20.0f / 60.0f, 0.02f);
        state->Resume();
        int frames = 0;
        // At 60 frames a second 0.5 s is 30 frames; 20 were counted before the pause, so about 10
        // remain. The cap of 60 ends the loop when no request ever comes.
        while (requests == 0 && frames < 60) {
            Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames, 10, 1) << "the rest of the 0.5 s";
        Frames(3);
        // The first request ended the loop above, and each of the three frames since adds one.
        EXPECT_EQ(requests, 4);
        state->DeactivateState();
        EXPECT_FALSE(state->IsEnabled());
        Frames(5);
        EXPECT_EQ(requests, 4);
        state->ActivateState();
        // A new activation starts from zero; leftover time would make the state ask too early on
        // its next turn.
        EXPECT_EQ(state->CurrentTime(), 0);
    }
};

TEST_F(TimerStateTest, FallAsksToGetUp) { Check(&fidgo::FallState::_fallTime, &fidgo::FallState::OnUpAction); }

TEST_F(TimerStateTest, StandAsksToMoveOn) {
    Check(&fidgo::StandState::_standTime, &fidgo::StandState::OnNeedMoveAction);
}

}  // namespace
}  // namespace bot_test
