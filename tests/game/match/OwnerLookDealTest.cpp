#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/match/OwnerLookDeal.h"

namespace {

using fidgo::OwnerLookDeal;

std::vector<engine::Color> Palette(int size) {
    std::vector<engine::Color> palette;
    for (int i = 0; i < size; ++i) palette.emplace_back(static_cast<float>(i) / static_cast<float>(size), 0.5f, 0.5f);
    return palette;
}

int IndexOf(const std::vector<engine::Color>& palette, const engine::Color& color) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (palette[i] == color) return static_cast<int>(i);
    }
    return -1;
}

// Rounds of the deal: each round holds every colour once, in the order of the first; no two
// looks of a deal are alike.
TEST(OwnerLookDealTest, EveryRoundDealsEachColourOnceAndNoTwoLooksAreAlike) {
    struct Case {
        int palette;
        int bots;
    };
    for (const Case c : {Case{12, 12}, Case{12, 29}, Case{8, 29}, Case{3, 20}, Case{1, 5}}) {
        SCOPED_TRACE(testing::Message() << c.palette << " colours, " << c.bots << " bots");
        engine::Random::Seed(7);
        const std::vector<engine::Color> palette = Palette(c.palette);
        OwnerLookDeal deal(palette);
        std::vector<int> order;
        std::set<std::pair<int, int>> looks;
        for (int i = 0; i < c.bots; ++i) {
            const OwnerLookDeal::Look look = deal.Next();
            const int colour = IndexOf(palette, look.color);
            ASSERT_GE(colour, 0);
            EXPECT_GE(look.pattern, 0);
            EXPECT_LT(look.pattern, OwnerLookDeal::PATTERN_COUNT);
            EXPECT_TRUE(looks.insert({colour, look.pattern}).second) << "look " << i << " repeats one";
            if (i < c.palette) {
                EXPECT_EQ(std::count(order.begin(), order.end(), colour), 0) << "a repeat within the first round";
                order.push_back(colour);
            } else {
                EXPECT_EQ(colour, order[static_cast<std::size_t>(i % c.palette)]) << "the rounds keep one order";
            }
        }
        EXPECT_EQ(deal.Dealt(), c.bots);
    }
}

// The deal is a shuffle: over many matches every colour comes first about equally often (and
// so at every place of the deal).
TEST(OwnerLookDealTest, EachColourIsEquallyLikelyToComeFirst) {
    constexpr int COLOURS = 12;
    constexpr int MATCHES = 2400;
    const std::vector<engine::Color> palette = Palette(COLOURS);
    engine::Random::Seed(11);
    std::vector<int> first(COLOURS, 0);
    for (int match = 0; match < MATCHES; ++match) ++first[static_cast<std::size_t>(IndexOf(palette, OwnerLookDeal(palette).Next().color))];
    // 200 expected, a standard deviation of about 13.5.
    for (int colour = 0; colour < COLOURS; ++colour) {
        EXPECT_GT(first[static_cast<std::size_t>(colour)], 145) << colour;
        EXPECT_LT(first[static_cast<std::size_t>(colour)], 255) << colour;
    }
}

}  // namespace
