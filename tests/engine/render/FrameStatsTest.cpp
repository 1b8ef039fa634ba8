/*
 * Feeds known frame times and counts into a fixed-size window and checks the percentiles, the last
 * frame and the printed line.
 */
#include <gtest/gtest.h>

#include "engine/render/FrameStats.h"

namespace {

using engine::FrameStats;

TEST(FrameStats, PercentilesCoverOnlyTheLastFramesOfTheWindow) {
    FrameStats stats(100);
    // An empty window answers zero instead of failing.
    EXPECT_EQ(stats.Percentile(50), 0.0);
    // 200 frames of 1..200 ms: only 101..200 are kept.
    for (int i = 1; i <= 200; ++i) stats.Record({i, i * 10, 1, i * 2}, i / 1000.0);
    EXPECT_EQ(stats.FrameCount(), 100u);
    // The 50th of the 100 kept values 101..200 is 150 ms; percentile 0 gives the smallest.
    EXPECT_DOUBLE_EQ(stats.Percentile(50), 0.150);
    EXPECT_DOUBLE_EQ(stats.Percentile(95), 0.195);
    EXPECT_DOUBLE_EQ(stats.Percentile(99), 0.199);
    EXPECT_DOUBLE_EQ(stats.Percentile(100), 0.200);
    EXPECT_DOUBLE_EQ(stats.Percentile(0), 0.101);
    EXPECT_EQ(stats.Last().drawCalls, 200);
    EXPECT_EQ(stats.ToLine(),
              "frames 100 | p50 150.00 ms p95 195.00 ms p99 199.00 ms | draw calls 200 | triangles 2000 | UI draw calls 1 | "
              "UI triangles 400");
}

TEST(FrameStats, ASingleSlowFrameShowsInTheTailOnly) {
    FrameStats stats(50);
    for (int i = 0; i < 49; ++i) stats.Record({}, 0.004);
    stats.Record({}, 0.040);
    EXPECT_DOUBLE_EQ(stats.Percentile(50), 0.004);
    // Of 50 frames, 95 percent is rank 47.5, still a fast frame; 99 percent is rank 49.5, which
    // reaches the slow one.
    EXPECT_DOUBLE_EQ(stats.Percentile(95), 0.004);
    EXPECT_DOUBLE_EQ(stats.Percentile(99), 0.040);
    stats.Reset();
    EXPECT_EQ(stats.FrameCount(), 0u);
}

}  // namespace
