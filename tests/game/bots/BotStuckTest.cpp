#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "BotArenaFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/bots/ChaseState.h"
#include "game/bots/MoveState.h"
#include "game/characters/Player.h"
#include "game/characters/StuckMeter.h"

namespace bot_test {
namespace {

using fidgo::AI;
using fidgo::EnemyStateType;

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// Bots that get nowhere are found stuck, whatever their agent asks for; bots that walk are not;
// and what a stuck bot does about it keeps it on the platform.
class BotStuckTest : public BotArenaFixture {
protected:
    // Counts the stuck reports of the bot's walking states.
    static std::shared_ptr<int> CountStuck(AI& bot) {
        auto count = std::make_shared<int>(0);
        StateOf<fidgo::MoveState>(bot).OnNeedJumpAction.Add([count] { ++*count; });
        StateOf<fidgo::ChaseState>(bot).OnNeedJumpAction.Add([count] { ++*count; });
        return count;
    }
    // The bubble nearest to `point`.
    fidgo::FidgoObject* BubbleNear(const glm::vec3& point) const {
        fidgo::FidgoObject* best = nullptr;
        for (fidgo::FidgoObject* bubble : Bubbles()) {
            if (best == nullptr || Flat(bubble->GetTransform()->GetPosition(), point) <
                                       Flat(best->GetTransform()->GetPosition(), point)) {
                best = bubble;
            }
        }
        return best;
    }
    static void Own(fidgo::FidgoObject& bubble, const AI& bot) {
        bubble.GetDamage(fidgo::InfoAttack(bot.IndexCharacter(), bot.BaseColor()));
    }
    // The bot at `from` on the x axis goes for the bubble at -from: it owns the one where it
    // stands.
    AI& ChaseAlongX(float from) {
        Arena arena;
        arena.columns = 2;
        arena.rows = 1;
        arena.spacing = std::abs(from) * 2;
        BuildArena(arena);
        AI& bot = Bot();
        Place(*GetPlayer(), {0, 0, 5});
        Place(bot, {from, 0, 0});
        Own(*BubbleNear({from, 0, 0}), bot);
        return bot;
    }
    static void Wall(const glm::vec3& center, const glm::vec3& size) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->GetTransform()->SetPosition(center);
        wall->AddComponent<engine::BoxCollider>()->SetSize(size);
    }
};

// Wandering over an open platform at a game's speed and acceleration: every destination is
// reached and none is stalled short of, so the bot is never found stuck.
TEST_F(BotStuckTest, AWanderingBotKeepsArrivingAndIsNeverStuck) {
    botConfig = Config(1, 100, {{"_moveSpeed", 5.5}});
    Arena arena;
    arena.minDistance = 1;
    arena.maxDistance = 5;
    BuildArena(arena);
    AI& bot = Bot();
    Place(*GetPlayer(), {-5.5f, 0, -5.5f});
    const auto stuck = CountStuck(bot);
    StartPlay();
    auto& wander = StateOf<fidgo::MoveState>(bot);
    int destinations = 0;
    glm::vec3 target = wander.Target();
    for (int frame = 0; frame < 15 * 60; ++frame) {
        Frames(1);
        if (wander.Target() != target) ++destinations;
        target = wander.Target();
    }
    EXPECT_EQ(*stuck, 0);
    EXPECT_GT(destinations, 8);
    EXPECT_EQ(bot.JumpCount(), 0);
    EXPECT_LT(bot.GetComponent<fidgo::StuckMeter>()->StuckSeconds(), 0.5f);
}

// A bot walks at its own speed: its body carries the agent's walk instead of adding to it.
TEST_F(BotStuckTest, ABotWalksAtItsOwnSpeed) {
    AI& bot = ChaseAlongX(-5);
    StartPlay();
    Seconds(0.4f);
    ASSERT_EQ(bot.CurrentStateType(), EnemyStateType::Chase);
    const float x = bot.GetTransform()->GetPosition().x;
    Seconds(1);
    // Five units a second, a little less for the floor's grip; the walk added twice came to 5.5.
    EXPECT_NEAR(bot.GetTransform()->GetPosition().x - x, 4.9f, 0.3f);
}

// A wall that the navigation mesh knows nothing of stands between the bot and its bubble: its
// agent asks for full speed all the while, but the bot gets nowhere.
TEST_F(BotStuckTest, ABotPressingAgainstAWallIsStuck) {
    AI& bot = ChaseAlongX(-4);
    Wall({0, 1.5f, 0}, {0.4f, 3, 12});
    const auto stuck = CountStuck(bot);
    StartPlay();
    ASSERT_TRUE(RunUntil([&] { return bot.GetTransform()->GetPosition().x > -0.8f; }, 2));
    Seconds(0.3f);
    ASSERT_EQ(bot.CurrentStateType(), EnemyStateType::Chase);
    EXPECT_EQ(*stuck, 0) << "not while it walked";
    EXPECT_TRUE(RunUntil([&] { return *stuck > 0; }, 1.2f)) << "pressing the wall at full speed";
}

// Two bots meet head on in a passage too narrow to pass: each wants to go on, neither gets on.
// They are found stuck and get out of it; they do not stay locked.
TEST_F(BotStuckTest, TwoBotsHeadOnInANarrowPassageDoNotStayLocked) {
    Arena arena;
    arena.bots = 2;
    arena.platformSize = {16, 1, 1.4f};
    arena.columns = 2;
    arena.rows = 1;
    arena.spacing = 13;
    arena.spawnPoints = {{-7.5f, 0, 0}, {-3, 0, 0}, {3, 0, 0}};
    BuildArena(arena);
    AI& west = Bot(0);
    AI& east = Bot(1);
    Place(*GetPlayer(), {-7.5f, 0, 0});
    Place(west, {-3, 0, 0});
    Place(east, {3, 0, 0});
    Own(*BubbleNear({-6.5f, 0, 0}), west);
    Own(*BubbleNear({6.5f, 0, 0}), east);
    const auto westStuck = CountStuck(west);
    const auto eastStuck = CountStuck(east);
    StartPlay();
    ASSERT_TRUE(RunUntil([&] { return Flat(west.GetTransform()->GetPosition(), east.GetTransform()->GetPosition()) < 1.2f; }, 3));
    EXPECT_TRUE(RunUntil([&] { return *westStuck + *eastStuck > 0; }, 1.5f)) << "locked at full speed";
    Seconds(10);
    for (AI* bot : {&west, &east}) {
        SCOPED_TRACE(bot->GetGameObject()->GetName());
        // Beyond the meter's window: no more than about five seconds without getting anywhere.
        EXPECT_LT(bot->GetComponent<fidgo::StuckMeter>()->LongestStretch(), 3.0f);
        EXPECT_GT(bot->GetTransform()->GetPosition().y, AI::DEATH_HEIGHT);
    }
}

// A stuck bot next to the edge, whose way leads over it: wherever it takes off, it comes down on
// the platform.
TEST_F(BotStuckTest, AStuckBotNeverJumpsOffThePlatform) {
    struct Case {
        glm::vec3 at;
        glm::vec3 outward;
    };
    const Case cases[] = {
        {{5.2f, 0, 0}, {1, 0, 0}},      {{-5.2f, 0, 3}, {-1, 0, 0}}, {{2, 0, 5.3f}, {0, 0, 1}},
        {{5, 0, 5}, {1, 0, 1}},         {{0, 0, -5.3f}, {0.3f, 0, -1}},
    };
    Arena arena;
    BuildArena(arena);
    AI& bot = Bot();
    Place(*GetPlayer(), {-5.5f, 0, -5.5f});
    StartPlay();
    engine::GameObject* beyond = engine::GameObject::Create("Beyond the edge");
    for (const Case& c : cases) {
        const std::string name = fmt::format("at ({}, {})", c.at.x, c.at.z);
        Place(bot, c.at);
        bot.GetTransform()->SetRotation(engine::LookRotation(c.outward));
        Seconds(0.4f);
        // Going for a point off the platform; stuck before it finds out.
        beyond->GetTransform()->SetPosition(bot.GetTransform()->GetPosition() + glm::normalize(c.outward) * 4.0f);
        StateOf<fidgo::ChaseState>(bot).SetTarget(beyond->GetTransform());
        bot.ChangeState(EnemyStateType::Chase);
        const int jumps = bot.JumpCount();
        bot.Jump();
        EXPECT_EQ(bot.JumpCount(), jumps + 1) << name;
        Seconds(2);
        const glm::vec3 landed = bot.GetTransform()->GetPosition();
        EXPECT_GT(landed.y, -0.1f) << name;
        EXPECT_LT(std::max(std::abs(landed.x), std::abs(landed.z)), 6.0f) << name;
        EXPECT_NE(bot.CurrentStateType(), EnemyStateType::Jump) << name << ": it has landed";
    }
}

// With no way that lands on the platform the bot jumps straight up; with someone beside it,
// where any jump would meet them, it walks on to another goal instead.
TEST_F(BotStuckTest, WithoutASafeLandingItJumpsStraightUpAndHemmedInItWalksOn) {
    Arena arena;
    arena.platformSize = {4, 1, 4};
    arena.columns = arena.rows = 1;
    arena.spawnPoints = {{1.5f, 0, 1.5f}, {0, 0, 0}};
    BuildArena(arena);
    AI& bot = Bot();
    Place(*GetPlayer(), {1.5f, 0, 1.5f});
    StartPlay();
    Place(bot, {0, 0, 0});
    Seconds(0.5f);
    const glm::vec3 from = bot.GetTransform()->GetPosition();
    const int jumps = bot.JumpCount();
    bot.Jump();
    EXPECT_EQ(bot.JumpCount(), jumps + 1);
    float highest = from.y;
    ASSERT_TRUE(RunUntil(
        [&] {
            highest = std::max(highest, bot.GetTransform()->GetPosition().y);
            return bot.CurrentStateType() != EnemyStateType::Jump;
        },
        2));
    EXPECT_GT(highest, from.y + 0.5f) << "it did leave the ground";
    EXPECT_LT(Flat(bot.GetTransform()->GetPosition(), from), 0.1f) << "and came down where it took off";
    EXPECT_GT(bot.GetTransform()->GetPosition().y, -0.1f);
}

TEST_F(BotStuckTest, HemmedInByAnotherCharacterItWalksOnInsteadOfJumping) {
    botConfig = Config(1, 100);
    Arena arena;
    BuildArena(arena);
    AI& bot = Bot();
    StartPlay();
    Place(bot, {0, 0, 0});
    Seconds(0.5f);
    Place(*GetPlayer(), bot.GetTransform()->GetPosition() + glm::vec3(0.9f, 0, 0));
    Frames(2);
    ASSERT_EQ(bot.CurrentStateType(), EnemyStateType::Move);
    const glm::vec3 target = StateOf<fidgo::MoveState>(bot).Target();
    const int jumps = bot.JumpCount();
    bot.Jump();
    EXPECT_EQ(bot.JumpCount(), jumps);
    EXPECT_NE(bot.CurrentStateType(), EnemyStateType::Jump);
    EXPECT_NE(StateOf<fidgo::MoveState>(bot).Target(), target) << "a new destination";
}

}  // namespace
}  // namespace bot_test
