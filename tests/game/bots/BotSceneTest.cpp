/*
 * Lets three bots play on a started arena and judges the outcome from bubble owners, recorded
 * hits, log lines and positions. The shared setup configures, builds and starts the arena, so each
 * test begins with play running. One test lets eight seconds pass and compares the bots' takings
 * with the level controller's scores; the other kicks one bot over the edge and follows its fall
 * while the rest stay up.
 */
#include <map>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "BotArenaFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharactersController.h"
#include "game/match/LevelController.h"

namespace bot_test {
namespace {

using fidgo::AI;

class BotSceneTest : public BotArenaFixture {
protected:
    void SetUp() override {
        BotArenaFixture::SetUp();
        botConfig = Config(0.1f, 0.1f);
        Arena arena;
        arena.bots = 3;
        BuildArena(arena);
        // A fatal failure here leaves SetUp before StartPlay, and gtest then skips the test body.
        ASSERT_EQ(AIs().size(), 3u);
        StartPlay();
    }
};

TEST_F(BotSceneTest, ThreeBotsChaseAndPopTheBubbles) {
    Seconds(8);
    std::map<int, int> owned;
    for (const character_test::CountingFidgo* bubble : Bubbles()) ++owned[bubble->OwnerObject()];
    // Both checks look for keys, so they must come before the score loop: its operator[] inserts a
    // zero for a character that owns nothing.
    EXPECT_EQ(owned.count(-1), 0u) << "a bubble nobody took";
    EXPECT_EQ(owned.count(0), 0u) << "the player stands still";
    for (AI* bot : AIs()) {
        SCOPED_TRACE(bot->GetGameObject()->GetName());
        int pops = 0;
        for (const character_test::CountingFidgo* bubble : Bubbles()) {
            for (const fidgo::InfoAttack& hit : bubble->hits) {
                // Hits stay with the bubble when its owner changes, so pops may exceed the bubbles
                // the bot owns at the end.
                if (hit.CharacterId() != bot->IndexCharacter()) continue;
                ++pops;
                EXPECT_EQ(hit.AttackColor(), bot->BaseColor());
            }
        }
        EXPECT_GT(pops, 0);
        EXPECT_GT(Logs().Count("JUMP= " + bot->GetGameObject()->GetName()), 0) << "never reached a bubble";
        EXPECT_GT(bot->GetTransform()->GetPosition().y, -0.5f);
    }
    EXPECT_EQ(Logs().Count("AI DEATH"), 0);
    // The level controller counted what the bots took.
    for (const auto& record : levels->ScoreLevels()) EXPECT_EQ(record.Score(), owned[record.CharacterId()]);
}

TEST_F(BotSceneTest, ABotPushedOffTheEdgeFalls) {
    AI& bot = Bot(1);
    Seconds(0.5f);
    const glm::vec3 at = bot.GetTransform()->GetPosition();
    // The small x offset keeps normalize from dividing by zero for a bot at the centre: (0, 0, 0)
    // gives (1, 0, 0).
    const glm::vec3 outward = glm::normalize(glm::vec3(at.x, 0, at.z) + glm::vec3(0.01f, 0, 0));
    bot.BeginKick(outward * 12.0f, 1.5f);
    ASSERT_TRUE(RunUntil([&] { return bot.GetTransform()->GetPosition().y < AI::DEATH_HEIGHT; }, 3));
    // Passing the height is not enough: the fall is noticed at a dispatch, so one more has to run
    // before the log is read.
    NextDispatch();
    EXPECT_GE(Logs().Count("AI DEATH"), 1);
    EXPECT_FALSE(bot.GetGameObject()->GetComponent<engine::Collider>()->IsEnabled());

    const float below = bot.GetTransform()->GetPosition().y;
    Seconds(1);
    EXPECT_LT(bot.GetTransform()->GetPosition().y, below - 3);
    EXPECT_FALSE(bot.IsDead());
    // Three bots and the player: the fallen bot stays in the roster.
    EXPECT_EQ(roster->Characters().size(), 4u);
    for (AI* other : AIs()) {
        if (other != &bot) {
            EXPECT_GT(other->GetTransform()->GetPosition().y, AI::DEATH_HEIGHT);
        }
    }
}

}  // namespace
}  // namespace bot_test
