#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/assets/ConfigReader.h"
#include "game/characters/PlayerConfig.h"
#include "game/content/ColourVision.h"
#include "support/ScratchData.h"
#include "game/match/ColorLevelInforationConfig.h"
#include "support/EngineFixture.h"

namespace content_test {
namespace {

using testing_support::ScratchData;

using Vision = ColourVision::VisionType;

constexpr double LEAST_DIFFERENCE = 10.0;
constexpr Vision VISIONS[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};

TEST(ColourScienceTest, DeltaE2000MatchesThePublishedPairs) {
    // Sharma, Wu and Dalal (2005), test data for CIEDE2000.
    struct Pair {
        ColourVision::Lab first, second;
        double difference;
    };
    const Pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Pair& pair : pairs) {
        EXPECT_NEAR(ColourVision::DeltaE2000(pair.first, pair.second), pair.difference, 1e-4);
        EXPECT_NEAR(ColourVision::DeltaE2000(pair.second, pair.first), pair.difference, 1e-4) << "symmetric";
    }
}

TEST(ColourScienceTest, SimulationsKeepGreysAndLabIsAnchoredAtWhite) {
    for (Vision vision : VISIONS) {
        const ColourVision::Lab white = ColourVision::Seen(engine::Color(1, 1, 1), vision);
        EXPECT_NEAR(white.l, 100, 0.05) << ColourVision::Name(vision);
        EXPECT_NEAR(white.a, 0, 0.1) << ColourVision::Name(vision);
        EXPECT_NEAR(white.b, 0, 0.1) << ColourVision::Name(vision);
        const ColourVision::Lab grey = ColourVision::Seen(engine::Color(0.5f, 0.5f, 0.5f), vision);
        EXPECT_NEAR(grey.l, 53.39, 0.05) << ColourVision::Name(vision);
    }
    // A deuteranope sees red and green alike; a tritanope does not.
    const engine::Color red(0.8f, 0.2f, 0.2f), green(0.4f, 0.55f, 0.2f);
    auto apart = [&](Vision vision) {
        return ColourVision::DeltaE2000(ColourVision::Seen(red, vision), ColourVision::Seen(green, vision));
    };
    EXPECT_LT(apart(Vision::Deuteranopia), apart(Vision::Normal) / 2);
    EXPECT_GT(apart(Vision::Tritanopia), apart(Vision::Deuteranopia));
}

std::string Hex(const engine::Color& color) { return engine::ConfigReader::FormatColor(color); }

class ColourVisionTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ScratchData::ForgetLoadedData();
    }
    void TearDown() override {
        ScratchData::ForgetLoadedData();
        EngineFixture::TearDown();
    }
};

// The colours that can meet in one match: the bots are dealt the nickname palette without
// repeats, so any two of its colours may stand side by side, beside the player's and the
// bubbles' start colours. They must stay apart from each other, and from every colour a bubble
// starts in, or a bubble's owner cannot be told; the start colours need not differ among
// themselves. A palette of fewer than 12 colours would repeat colours on the crowded levels.
TEST_F(ColourVisionTest, CharacterAndBubbleStartColoursStayDistinguishable) {
    const auto colors = fidgo::ColorLevelInforationConfig::Load();
    const auto player = fidgo::PlayerConfig::Load();
    ASSERT_NE(colors, nullptr);
    ASSERT_NE(player, nullptr);
    std::vector<engine::Color> characters = colors->NickNameColors();
    EXPECT_GE(characters.size(), 12u);
    characters.push_back(player->BaseColor());
    std::vector<engine::Color> bubbles;
    for (const fidgo::ColorLevel& set : colors->ColorLevelData()) bubbles.push_back(set.FidgoColor());

    double smallest = 1e9;
    std::string smallestAt;
    for (Vision vision : VISIONS) {
        auto check = [&](const engine::Color& first, const engine::Color& second, const char* what) {
            const double difference =
                ColourVision::DeltaE2000(ColourVision::Seen(first, vision), ColourVision::Seen(second, vision));
            const std::string at =
                fmt::format("{} {} and {} under {}", what, Hex(first), Hex(second), ColourVision::Name(vision));
            if (difference < smallest) {
                smallest = difference;
                smallestAt = at;
            }
            EXPECT_GE(difference, LEAST_DIFFERENCE) << at << ": " << difference;
        };
        for (std::size_t i = 0; i < characters.size(); ++i) {
            for (std::size_t j = i + 1; j < characters.size(); ++j) check(characters[i], characters[j], "characters");
            for (const engine::Color& bubble : bubbles) check(characters[i], bubble, "character and bubble start");
        }
    }
    std::printf("Smallest colour difference: %.2f (%s)\n", smallest, smallestAt.c_str());
}

}  // namespace
}  // namespace content_test
