/*
 * Checks the weighted draw and the in-place shuffle of UtilityDG, partly with given draws and
 * partly through the global random source. The draw writes shares and offsets into the list it
 * receives, so Infos builds a fresh list of candidates for each case. Where two runs are compared,
 * the source is reseeded in between, because both sides share it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/skins/UtilityDG.h"

namespace {

using fidgo::UtilityDG;

// Ids are the index plus 10, so an expected id of 12 means the third item.
std::vector<UtilityDG::RandomInfo> Infos(std::vector<float> weights) {
    std::vector<UtilityDG::RandomInfo> infos;
    for (std::size_t i = 0; i < weights.size(); ++i) infos.emplace_back(static_cast<int>(i) + 10, weights[i], weights[i]);
    return infos;
}

TEST(WeightedDrawTest, FirstItemWhoseOffsetReachesTheDraw) {
    // Weights 3 and 1 are the offsets 75 and 100; 1, 1 and 2 are 25, 50 and 100.
    struct Case {
        std::vector<float> weights;
        float r;
        int id;
    };
    // A draw equal to an offset still belongs to that item: with weights 1, 1 and 2, 0.25 meets
    // offset 25 and gives 10, while 0.2501 passes it and gives 11.
    const Case cases[] = {
        {{3, 1}, 0.0f, 10},    {{3, 1}, 0.7499f, 10}, {{3, 1}, 0.75f, 10},     {{3, 1}, 0.7501f, 11},
        {{3, 1}, 1.0f, 11},    {{1, 1, 2}, 0.0f, 10}, {{1, 1, 2}, 0.25f, 10},  {{1, 1, 2}, 0.2501f, 11},
        {{1, 1, 2}, 0.5f, 11}, {{1, 1, 2}, 0.5001f, 12}, {{1, 1, 2}, 1.0f, 12},
    };
    for (const Case& c : cases) {
        auto infos = Infos(c.weights);
        EXPECT_EQ(UtilityDG::GenerateIdReward(infos, c.r), c.id) << c.weights.size() << " items, r = " << c.r;
    }
}

TEST(WeightedDrawTest, TakesOneValueFromTheRandomSource) {
    engine::Random::Seed(5);
    const float r = engine::Random::Value();
    const float next = engine::Random::Value();
    engine::Random::Seed(5);
    auto drawn = Infos({3, 1, 2});
    // Copied before the draw, which rewrites the chances in place.
    auto given = drawn;
    EXPECT_EQ(UtilityDG::GenerateIdReward(drawn), UtilityDG::GenerateIdReward(given, r));
    // Matches the second value after the seed only if the two draws together took exactly one.
    EXPECT_EQ(engine::Random::Value(), next);
}

TEST(WeightedDrawTest, SharesOffsetsAndTheLastItemRule) {
    auto infos = Infos({1, 1, 2});
    UtilityDG::GenerateIdReward(infos);
    EXPECT_FLOAT_EQ(infos[0].OriginalChance(), 25);  // rewritten in place as shares
    EXPECT_FLOAT_EQ(infos[2].OriginalChance(), 50);
    EXPECT_FLOAT_EQ(infos[0].ChanceOffset(), 25);
    EXPECT_FLOAT_EQ(infos[1].ChanceOffset(), 50);
    EXPECT_FLOAT_EQ(infos[2].ChanceOffset(), 100);
    // One item always wins, whatever its weight; all weights 0 give the last item.
    for (float weight : {5.0f, 0.0f}) {
        auto single = Infos({weight});
        EXPECT_EQ(UtilityDG::GenerateIdReward(single), 10);
    }
    auto zeros = Infos({0, 0, 0});
    EXPECT_EQ(UtilityDG::GenerateIdReward(zeros), 12);
}

TEST(ShuffleTest, PermutesInPlaceAndIsSeededByTheGlobalSource) {
    std::vector<int> empty;
    UtilityDG::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{42};
    UtilityDG::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{42});

    std::vector<int> a(30), b(30);
    for (int i = 0; i < 30; ++i) a[i] = b[i] = i;
    engine::Random::Seed(99);
    UtilityDG::Shuffle(a);
    engine::Random::Seed(99);
    UtilityDG::Shuffle(b);
    EXPECT_EQ(a, b);
    // Sorting a copy back to 0 to 29 proves that no element was lost or doubled.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 30; ++i) EXPECT_EQ(sorted[i], i);
    EXPECT_NE(a, sorted);
}

}  // namespace
