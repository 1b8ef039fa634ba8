#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/match/BubbleSounds.h"

namespace match_test {
namespace {

using fidgo::BubbleSounds;

constexpr int PLAYER = 0;
constexpr int BOT = 3;
constexpr int NOBODY = -1;
constexpr float NEAR = 5.0f;

int Semitones(float pitch) { return static_cast<int>(std::lround(12.0 * std::log2(pitch))); }

TEST(BubbleSoundsTest, ThePlayersPopsClimbAMajorScaleWhileTheyFollowEachOther) {
    struct Pop {
        double time;
        int semitones;
    };
    const std::vector<Pop> pops = {
        {0.0, 0}, {0.5, 2}, {1.1, 4}, {1.7, 5}, {2.3, 7}, {2.9, 9}, {3.5, 11}, {4.1, 12},
        {4.7, 12},  // the octave is the top
        {5.5, 0},   // after a pause, the bottom again
        {5.9, 2},
    };
    BubbleSounds sounds;
    for (const Pop& pop : pops) {
        SCOPED_TRACE(pop.time);
        const auto plan = sounds.OwnerChanged(BOT, PLAYER, true, NEAR, pop.time);
        ASSERT_TRUE(plan.pop.play);
        EXPECT_EQ(Semitones(plan.pop.pitch), pop.semitones);
    }
    // The others' pops keep their pitch and do not break the player's run.
    EXPECT_EQ(sounds.OwnerChanged(NOBODY, BOT, true, NEAR, 6.0).pop.pitch, 1.0f);
    EXPECT_EQ(Semitones(sounds.OwnerChanged(NOBODY, PLAYER, false, NEAR, 6.3).pop.pitch), 4) << "heard or not, it counts";
    EXPECT_EQ(Semitones(sounds.OwnerChanged(NOBODY, PLAYER, true, NEAR, 6.6).pop.pitch), 5);
}

TEST(BubbleSoundsTest, PopsAreHeardOnScreenAndFadeWithDistance) {
    struct Case {
        bool onScreen;
        float distance;
        bool play;
        float volume;
    };
    const Case cases[] = {
        {true, 2.0f, true, 1.0f},
        {true, BubbleSounds::NEAR_METRES, true, 1.0f},
        {true, (BubbleSounds::NEAR_METRES + BubbleSounds::FAR_METRES) / 2, true, (1.0f + BubbleSounds::FAR_VOLUME) / 2},
        {true, BubbleSounds::FAR_METRES, true, BubbleSounds::FAR_VOLUME},
        {true, 100.0f, true, BubbleSounds::FAR_VOLUME},
        {false, 2.0f, false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        BubbleSounds sounds;  // a fresh crowd: no pops before this one
        const auto plan = sounds.OwnerChanged(NOBODY, BOT, c.onScreen, c.distance, 1.0);
        EXPECT_EQ(plan.pop.play, c.play);
        if (c.play) {
            EXPECT_NEAR(plan.pop.volume, c.volume, 1e-5);
        }
    }
}

TEST(BubbleSoundsTest, ACrowdOfPopsIsNoLouderThanAFewOfThem) {
    BubbleSounds sounds;
    // Forty pops a second, for two seconds, all near.
    float last = 1;
    double power = 0;
    for (int k = 0; k < 80; ++k) {
        last = sounds.OwnerChanged(NOBODY, BOT, true, NEAR, 1.0 + k / 40.0).pop.volume;
        if (k >= 40) power += last * last;
    }
    EXPECT_LT(last, 0.4f);
    // The second second's pops carry about the power of CROWD_POPS_PER_SECOND loud ones.
    EXPECT_NEAR(power, BubbleSounds::CROWD_POPS_PER_SECOND, 1.0);
    // After a pause a single pop is full again.
    EXPECT_FLOAT_EQ(sounds.OwnerChanged(NOBODY, BOT, true, NEAR, 10.0).pop.volume, 1.0f);
}

TEST(BubbleSoundsTest, StealsAndLossesSoundAtMostOncePerGap) {
    struct Change {
        double time;
        int from, to;
        bool onScreen;
        bool steal;  // the steal clip plays
        bool lower;  // as a loss: lower and softer
    };
    const Change changes[] = {
        {1.0, NOBODY, PLAYER, true, false, false},  // a free bubble is no steal
        {1.1, BOT, PLAYER, true, true, false},
        {1.5, BOT, PLAYER, true, false, false},  // within the gap
        {2.2, BOT, PLAYER, false, true, false},  // the player's own, on screen or not
        {2.3, PLAYER, BOT, false, false, false},  // a loss off screen is not heard
        {2.4, PLAYER, BOT, true, true, true},
        {2.6, PLAYER, BOT, true, false, false},
        {2.7, BOT, BOT + 1, true, false, false},  // between others
    };
    BubbleSounds sounds;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.time);
        const auto plan = sounds.OwnerChanged(c.from, c.to, c.onScreen, NEAR, c.time);
        EXPECT_EQ(plan.steal.play, c.steal);
        if (c.steal) {
            EXPECT_EQ(plan.steal.pitch < 1.0f && plan.steal.volume < BubbleSounds::STEAL_VOLUME, c.lower);
        }
    }
}

}  // namespace
}  // namespace match_test
