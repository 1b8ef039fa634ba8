/*
 * Checks how a character's size follows its score. Start runs a match, caches the player and
 * records each OnPop call; Scores then fires the per-character score events directly, so no
 * bubbles are needed, and Frames plays the tweens out. Height, pops and cheers are read
 * separately, because they part ways when a bounce is cut off, the size is reset or the character
 * is a bot.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/characters/CharacterWorld.h"
#include "game/characters/Player.h"
#include "game/match/LevelController.h"
#include "game/ui/screens/ScreenGame.h"

namespace character_test {
namespace {

using fidgo::LevelController;

constexpr int GROW_FRAMES = 100;  // three 0.5 s tweens and the frames between them

class GrowthTest : public CharacterWorldFixture {
protected:
    void Start(int bots = 0) {
        MatchSetup setup;
        setup.bots = bots;
        StartMatch(setup);
        player = GetPlayer();
        // The scale is copied inside the callback because the tweens go on to shrink the body, so
        // a later read would miss the top of the bounce.
        player->OnPop.Add([this](float koef) {
            pops.push_back(koef);
            scaleAtPop = player->GetTransform()->GetLocalScale().y;
        });
    }

    // Each character's score notice, as a recount sends them.
    void Scores(const std::vector<int>& scores) {
        for (std::size_t i = 0; i < scores.size(); ++i) levels->OnScoreOf(static_cast<int>(i)).Invoke(scores[i]);
    }

    float Height(const fidgo::Character& character) const { return character.GetTransform()->GetLocalScale().y; }

    fidgo::Player* player = nullptr;
    std::vector<float> pops;
    float scaleAtPop = 0;
};

TEST_F(GrowthTest, SizeStepsWithTheBestScore) {
    Start();
    struct Step {
        int score;
        float size;
        std::optional<float> pop;
    };
    // Each full 2 points adds 0.5 to the base 1, up to the maximum 2: score 3 gives one step and
    // 1.5, while 9 gives four steps but stays at 2. The pop value is the new size over the
    // maximum, so 1.5 / 2 = 0.75.
    const std::vector<Step> steps = {
        {0, 1.0f, std::nullopt}, {1, 1.0f, std::nullopt}, {2, 1.5f, 0.75f},
        {3, 1.5f, std::nullopt}, {4, 2.0f, 1.0f},         {9, 2.0f, std::nullopt},
    };
    int chants = 0;
    for (const Step& step : steps) {
        pops.clear();
        Scores({step.score});
        Frames(GROW_FRAMES);
        EXPECT_FLOAT_EQ(player->CurrentScale().x, step.size) << "score " << step.score;
        EXPECT_NEAR(Height(*player), step.size, 1e-4f) << "score " << step.score;
        if (step.pop) {
            ASSERT_EQ(pops.size(), 1u) << "score " << step.score;
            EXPECT_FLOAT_EQ(pops[0], *step.pop);
            EXPECT_NEAR(scaleAtPop, step.size * 1.1f, 1e-4f) << "OnPop comes at the top of the bounce";
            ++chants;
        } else {
            EXPECT_TRUE(pops.empty()) << "score " << step.score;
        }
        EXPECT_EQ(Chants(), chants) << "score " << step.score;
    }
}

TEST_F(GrowthTest, TheBounceGoesUpThenDownThenSettles) {
    Start();
    Scores({2});
    float highest = 0, lowestAfterPeak = 10;
    bool peaked = false;
    for (int frame = 0; frame < GROW_FRAMES; ++frame) {
        Frames(1);
        const float h = Height(*player);
        highest = std::max(highest, h);
        if (!pops.empty()) peaked = true;
        // Sampling starts at the peak, because the size climbs from 1.0 and that would hide the
        // dip to 0.8 * 1.5 = 1.2.
        if (peaked) lowestAfterPeak = std::min(lowestAfterPeak, h);
        if (frame < 28) {
            EXPECT_TRUE(pops.empty()) << "OnPop waits for the first 0.5 s tween, frame " << frame;
        }
    }
    EXPECT_NEAR(highest, 1.65f, 1e-3f);
    EXPECT_NEAR(lowestAfterPeak, 1.2f, 1e-3f);
    EXPECT_NEAR(Height(*player), 1.5f, 1e-4f);
}

TEST_F(GrowthTest, AFallingBestScoreLeavesTheSize) {
    Start();
    Scores({4});
    Frames(GROW_FRAMES);
    pops.clear();
    Scores({1});
    Frames(GROW_FRAMES);
    EXPECT_EQ(player->CountPop(), 4);
    EXPECT_NEAR(Height(*player), 2.0f, 1e-4f);
    EXPECT_TRUE(pops.empty());
    EXPECT_EQ(Chants(), 1);
}

class NoGrowthStepTest : public GrowthTest, public testing::WithParamInterface<int> {};

TEST_P(NoGrowthStepTest, KeepsTheBaseSizeAllLevel) {
    // The config has to be set before Start, which runs StartMatch. With a step of 0 or -2 even a
    // score of 10 must not grow the player.
    playerConfig = MakePlayerConfig({{"_popToUp", GetParam()}});
    Start();
    Scores({10});
    Frames(GROW_FRAMES);
    EXPECT_NEAR(Height(*player), 1.0f, 1e-4f);
    EXPECT_TRUE(pops.empty());
    EXPECT_EQ(Chants(), 0);
}

INSTANTIATE_TEST_SUITE_P(PopToUp, NoGrowthStepTest, testing::Values(0, -2));

TEST_F(GrowthTest, ABotGrowsWithoutACheer) {
    Start(1);
    fidgo::Character* bot = Bots().at(0);
    ASSERT_EQ(bot->IndexCharacter(), 1);
    Scores({0, 2});
    Frames(GROW_FRAMES);
    EXPECT_NEAR(Height(*bot), 1.5f, 1e-4f);
    EXPECT_NEAR(Height(*player), 1.0f, 1e-4f);
    EXPECT_EQ(Chants(), 0);
}

TEST_F(GrowthTest, AGrowDuringAGrowCutsTheFirstOffWhereItStands) {
    Start();
    Scores({2});
    Frames(15);  // halfway up the first bounce
    const float cutAt = Height(*player);
    ASSERT_GT(cutAt, 1.05f);
    ASSERT_LT(cutAt, 1.6f);
    Scores({4});
    Frames(1);
    // Going from about 1.3 to the new peak of 2.2 in some 30 frames is roughly 0.03 a frame, so
    // 0.06 allows one frame of growth but not a jump to 1.5.
    EXPECT_NEAR(Height(*player), cutAt, 0.06f) << "the new bounce starts from the current size";
    Frames(GROW_FRAMES);
    ASSERT_EQ(pops.size(), 1u) << "the cut-off bounce never reaches its OnPop";
    EXPECT_FLOAT_EQ(pops[0], 1.0f);
    EXPECT_NEAR(Height(*player), 2.0f, 1e-4f);
    // Two cheers against one pop: the cheer does not wait for the bounce to reach its top.
    EXPECT_EQ(Chants(), 2);
}

TEST_F(GrowthTest, ResetSizeBouncesBackButKeepsTheGrownRecord) {
    Start();
    Scores({4});
    Frames(GROW_FRAMES);
    pops.clear();
    player->ResetSize();
    Frames(30);
    // 30 frames is about the first 0.5 s tween, which overshoots the base size too: 1 * 1.1.
    EXPECT_NEAR(Height(*player), 1.1f, 0.02f);
    Frames(GROW_FRAMES);
    EXPECT_NEAR(Height(*player), 1.0f, 1e-4f);
    EXPECT_TRUE(pops.empty());
    EXPECT_FLOAT_EQ(player->CurrentScale().y, 2.0f);
    EXPECT_EQ(player->CountPop(), 4);

    Scores({5});  // same step count as the kept record: no growth
    Frames(GROW_FRAMES);
    EXPECT_NEAR(Height(*player), 1.0f, 1e-4f);
    EXPECT_TRUE(pops.empty());
}

}  // namespace
}  // namespace character_test
