#include <gtest/gtest.h>

#include "game/characters/ProgressWindow.h"

namespace {

// A walk at 1 m/s along x, sampled every 0.1 s, through a window of 1 s: once full, the window
// always reaches back one second, however long the walk has gone on.
TEST(ProgressWindowTest, ReachesBackOneWindowThroughALongWalk) {
    fidgo::ProgressWindow window(1.0f);
    EXPECT_FALSE(window.IsFull());
    EXPECT_EQ(window.Progress(), 0.0f);
    for (int i = 0; i <= 600; ++i) {
        const float time = 0.1f * static_cast<float>(i);
        window.Add(time, glm::vec3(time, 0.0f, 0.0f));
        if (time < 0.95f) {
            EXPECT_FALSE(window.IsFull()) << "at " << time << " s";
            continue;
        }
        ASSERT_TRUE(window.IsFull()) << "at " << time << " s";
        EXPECT_GE(window.Progress(), 0.999f) << "at " << time << " s";
        EXPECT_LT(window.Progress(), 1.101f) << "at " << time << " s";
    }
}

TEST(ProgressWindowTest, AFallIsNoProgressAndClearingOrANewLengthStartsAfresh) {
    fidgo::ProgressWindow window(0.5f);
    window.Add(0.0f, glm::vec3(1.0f, 5.0f, 2.0f));
    window.Add(0.6f, glm::vec3(1.0f, -3.0f, 2.0f));
    ASSERT_TRUE(window.IsFull());
    EXPECT_EQ(window.Progress(), 0.0f);

    window.Clear();
    EXPECT_FALSE(window.IsFull());
    EXPECT_EQ(window.Progress(), 0.0f);

    window.Add(1.0f, glm::vec3(0.0f));
    window.Add(1.6f, glm::vec3(3.0f, 0.0f, 4.0f));
    EXPECT_FLOAT_EQ(window.Progress(), 5.0f);
    window.SetSeconds(0.5f);
    EXPECT_TRUE(window.IsFull());
    window.SetSeconds(2.0f);
    EXPECT_FALSE(window.IsFull());
}

}  // namespace
