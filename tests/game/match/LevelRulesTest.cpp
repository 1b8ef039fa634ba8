/*
 * Checks the match rules that need no arena: which level is played for a given id, how the player
 * is placed among the scores, and how the match timer ends. The level and place rules are static
 * functions called directly with tables of input. The timer gets its ticks by hand, one per engine
 * frame, and reports through two callbacks, one for its end and one for the time.
 */
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/match/LevelController.h"
#include "game/match/TimerBehaviour.h"
#include "support/EngineFixture.h"

namespace {

using fidgo::LevelController;

TEST(LevelChoiceTest, PastTheLastLevelEveryMatchDrawsAgain) {
    struct Case {
        int levels;
        int id;
        std::set<int> possible;
    };
    // Ids below the level count give that same level; from the count upwards a level is drawn from
    // the listed set.
    const std::vector<Case> cases = {
        {10, 3, {3}},
        {10, 9, {9}},
        {10, 10, {4, 5, 6, 7, 8}},   // the last level is never drawn again
        {10, 250, {4, 5, 6, 7, 8}},
        {5, 5, {4}},                 // empty range: index L
        {3, 3, {0, 1}},
        {2, 7, {0}},
    };
    engine::Random::Seed(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        // The sets hold at most five levels, so 200 draws bring up each of them, and a level
        // outside the set fails as well.
        for (int draw = 0; draw < 200; ++draw) seen.insert(LevelController::ChooseLevel(c.levels, c.id));
        EXPECT_EQ(seen, c.possible) << c.levels << " levels, id " << c.id;
    }
}

TEST(PlayerPlaceTest, StableRankingWithTiesToThePlayer) {
    using Score = LevelController::ScoreLevel;
    // The list position becomes the character id, so the first score is the player's.
    auto records = [](std::vector<int> scores) {
        std::vector<Score> out;
        for (std::size_t i = 0; i < scores.size(); ++i) out.emplace_back(static_cast<int>(i), scores[i], "", engine::Color());
        return out;
    };
    EXPECT_EQ(LevelController::PlaceOf(records({12, 12, 9})), 1);
    EXPECT_EQ(LevelController::PlaceOf(records({0, 0, 0, 0})), 1);
    // 9 and 5 rank ahead, and the tie at 3 goes to the player, which makes third place.
    EXPECT_EQ(LevelController::PlaceOf(records({3, 9, 3, 5})), 3);
    EXPECT_EQ(LevelController::PlaceOf(records({1, 9, 8, 7, 6, 5})), 6);
    // Place 0 means that no record has the player's id 0, as in an empty list.
    EXPECT_EQ(LevelController::PlaceOf({}), 0);
    std::vector<Score> noPlayer;
    noPlayer.emplace_back(1, 5, "", engine::Color());
    EXPECT_EQ(LevelController::PlaceOf(noPlayer), 0);
}

class TimerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Frames(1);
    }
    // Ticks once per frame, like its owner does.
    void Tick(fidgo::TimerBehaviour& timer, int frames) {
        // The frame comes first so that each tick sees a new frame's time.
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            timer.UpdateTimer();
        }
    }
};

TEST_F(TimerTest, CountDownEndsOneTickAfterCrossingZero) {
    std::vector<bool> ends;
    std::vector<float> updates;
    fidgo::TimerBehaviour timer(0.05f, [&](bool v) { ends.push_back(v); }, [&](float t) { updates.push_back(t); }, true);
    Tick(timer, 3);
    EXPECT_TRUE(updates.empty());  // not started
    timer.IsStartTimer = true;
    Tick(timer, 3);  // 0.05 - 3/60 crosses zero (just below, by float rounding, or at it)
    EXPECT_TRUE(ends.empty());
    const std::size_t ticksBefore = updates.size();
    Tick(timer, 2);
    ASSERT_EQ(ends, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(updates.back(), 0.0f);
    EXPECT_TRUE(timer.IsEnded());
    Tick(timer, 3);
    EXPECT_EQ(ends.size(), 1u);
    // Once ended, the timer stops reporting, however often it is ticked.
    EXPECT_LE(updates.size(), ticksBefore + 2);
}

TEST_F(TimerTest, CountUpReachesItsTargetAndTimeEndReportsFalse) {
    std::vector<bool> ends;
    float last = 0;
    fidgo::TimerBehaviour timer(0.5f, [&](bool v) { ends.push_back(v); }, [&](float t) { last = t; }, false);
    // Nothing here sets IsStartTimer, so Init itself has to start the timer.
    timer.Init(0.5f, false, true);
    Tick(timer, 40);
    ASSERT_EQ(ends, std::vector<bool>{true});
    EXPECT_NEAR(last, 0.5f, 0.05f);
    EXPECT_NEAR(timer.GetTime(), 0.5f, 0.05f);
    // A forced end reports false, where reaching the target reported true.
    timer.TimeEnd();
    EXPECT_EQ(ends.back(), false);
}

}  // namespace
