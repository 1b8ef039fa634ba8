/*
 * Checks how a match colours its arena and fills it with characters: colour sets go to the parts
 * of the location and their bubbles, characters to shuffled spawn points, and colours and patterns
 * to the bots. A test describes its parts and set-up, StartPainted starts the match and finds the
 * location, and the test then reads the live objects. Colours belong on each renderer's own copies
 * of the materials, while the shared originals must keep theirs. Since orders are drawn at random,
 * the tests compare results with each other instead of expecting a fixed order.
 */
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/characters/CharacterWorld.h"
#include "game/characters/CharactersController.h"
#include "game/characters/Player.h"
#include "game/match/ColorLevelInforationConfig.h"
#include "game/match/FidgoGame.h"
#include "game/match/LevelController.h"
#include "game/match/Location.h"
#include "game/match/PaintedLocation.h"
#include "game/match/SpawnController.h"

namespace match_test {
namespace {

using character_test::CharacterWorldFixture;
using character_test::MatchSetup;
using engine::Color;
using engine::Material;

// Each main colour belongs to one bubble colour, so a test can tell from a part's ground which
// colour its bubbles must have.
const Color MAIN_A{0.9f, 0.1f, 0.1f}, FIDGO_A{1.0f, 0.8f, 0.8f};
const Color MAIN_B{0.1f, 0.1f, 0.9f}, FIDGO_B{0.8f, 0.8f, 1.0f};

// The renderer's own copy of the material named `name`, or null.
std::shared_ptr<Material> Copy(engine::Renderer& renderer, const std::string& name) {
    // A copy carries the original's name plus a suffix, so the shared original itself is not
    // matched.
    for (const auto& material : renderer.GetMaterials()) {
        if (material->GetName() == name + Material::INSTANCE_SUFFIX) return material;
    }
    return nullptr;
}

class ArenaTest : public CharacterWorldFixture {
protected:
    // Replaces the colours and the decoration in `setup`; the other fields stay as the test chose
    // them. The palette is read here, so a test that changes it has to do so before this call.
    void StartPainted(std::vector<std::vector<glm::vec3>> parts, MatchSetup setup = {}) {
        auto colors = std::make_shared<fidgo::ColorLevelInforationConfig>();
        colors->_colorLevelData = {{MAIN_A, FIDGO_A}, {MAIN_B, FIDGO_B}};
        colors->_nickNameColors = palette;
        setup.colors = colors;
        const PaintedLocation painted(std::move(parts));
        // Captures the painted location by value, because the local one ends with this function.
        setup.decorateLocation = [painted](fidgo::Location& location, engine::GameObject& platform) {
            painted.Build(location, platform);
        };
        StartMatch(setup);
        // There is no location to ask for until the match has started.
        location = game->SpawnController()->CurrentLocation();
        // Leaves only this helper; the calling test goes on with a null location.
        ASSERT_NE(location, nullptr);
    }

    // Null until StartPainted has run.
    fidgo::Location* location = nullptr;
    std::vector<Color> palette{{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 1, 1}};
};

TEST_F(ArenaTest, ThreePartsAndTwoColourSetsRepeatTheShuffledOrder) {
    // Three parts with two, one and two bubbles, against two colour sets.
    StartPainted({{{2, 0, 8}, {3, 0, 8}}, {{4, 0, 8}}, {{5, 0, 8}, {6, 0, 8}}});
    Frames(20);  // the domes' rise
    auto& parts = location->LocationParts();
    ASSERT_EQ(parts.size(), 3u);

    std::vector<Color> mains;
    for (fidgo::LocationPart& part : parts) {
        auto ground = Copy(*part._meshRenderer.front(), PaintedLocation::PART_MATERIAL);
        ASSERT_NE(ground, nullptr);
        mains.push_back(ground->GetColor(Material::COLOR));
        // Only copies of the part's main material take the colour.
        EXPECT_EQ(Copy(*part._meshRenderer.front(), PaintedLocation::RIM_MATERIAL)->GetColor(Material::COLOR),
                  PaintedLocation::Shared(PaintedLocation::RIM_MATERIAL)->GetColor(Material::COLOR));
    }
    // The sets are dealt in turn and start again when they run out: parts 1, 2 and 3 get sets 1, 2
    // and 1 of the shuffled order.
    EXPECT_EQ(mains[0], mains[2]) << "parts 1 and 3 share a set";
    EXPECT_NE(mains[0], mains[1]);
    // Either set may come first, so both main colours are accepted.
    EXPECT_TRUE(mains[0] == MAIN_A || mains[0] == MAIN_B);
    EXPECT_TRUE(mains[1] == MAIN_A || mains[1] == MAIN_B);

    for (std::size_t p = 0; p < parts.size(); ++p) {
        const Color expected = mains[p] == MAIN_A ? FIDGO_A : FIDGO_B;
        for (fidgo::FidgoObject* fidgo : parts[p].FidgosList()) {
            const auto& copy = fidgo->NewCharacterMaterial();
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->GetName(), "Fidgo (Instance)");
            EXPECT_EQ(copy->GetColor(Material::COLOR), expected) << "part " << p + 1;
            EXPECT_TRUE(fidgo->CanPop());
            // Characters are numbered from 0, so -1 stands for none of them.
            EXPECT_EQ(fidgo->OwnerObject(), -1);
            engine::Transform* dome = fidgo->GetTransform()->Find("Dome");
            EXPECT_NEAR(dome->GetLocalScale().y, 1.0f, 1e-4f) << "raised at set-up";
        }
    }
    // The originals are shared by every bubble: they keep their own colour.
    EXPECT_EQ(PaintedLocation::Shared(PaintedLocation::FIDGO_MATERIAL)->GetColor(Material::COLOR),
              Color(0.25f, 0.25f, 0.25f));
    EXPECT_EQ(PaintedLocation::Shared(PaintedLocation::PART_MATERIAL)->GetColor(Material::COLOR),
              Color(0.25f, 0.25f, 0.25f));
}

TEST(ColorLevelShuffleTest, CopiesEverySetAndLeavesTheAssetAlone) {
    fidgo::ColorLevelInforationConfig config;
    // The main colour's red and the bubble colour's green hold the same number, from 0 to 0.5. The
    // red names the set, and a mismatch would show that a pair was torn apart.
    for (int i = 0; i < 6; ++i) config._colorLevelData.emplace_back(Color(i / 10.0f, 0, 0), Color(0, i / 10.0f, 0));
    const auto before = config._colorLevelData;
    std::set<float> orders;
    engine::Random::Seed(3);
    for (int draw = 0; draw < 20; ++draw) {
        const auto shuffled = config.RandomColorLevel();
        ASSERT_EQ(shuffled.size(), before.size());
        std::multiset<float> mains;
        for (const auto& set : shuffled) {
            mains.insert(set.MainColor().r);
            EXPECT_FLOAT_EQ(set.MainColor().r, set.FidgoColor().g) << "sets stay whole";
        }
        EXPECT_EQ(mains.size(), before.size());
        // Six distinct reds out of six sets: none was lost and none was dealt twice.
        EXPECT_EQ(std::set<float>(mains.begin(), mains.end()).size(), before.size());
        orders.insert(shuffled.front().MainColor().r);
    }
    // Twenty draws that all began with the same set would mean that nothing is shuffled.
    EXPECT_GT(orders.size(), 1u) << "the order is drawn";
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(config._colorLevelData[i].MainColor(), before[i].MainColor());
}

// The player takes one point, so the expected number of bots is the smaller of `botConfigs` and
// `spawnPoints` - 1. For "TooManyBots" that is min(5, 3 - 1) = 2.
struct SpawnCase {
    const char* name;
    int spawnPoints;
    int botConfigs;
    int botsSpawned;
};

class SpawnCountTest : public ArenaTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnCountTest, OneBotPerConfigurationWhileSpawnPointsLast) {
    const SpawnCase& c = GetParam();
    MatchSetup setup;
    setup.spawnPoints.clear();
    // Points stand 3 apart from x = -6, so with five of them x is -6, -3, 0, 3 and 6.
    for (int i = 0; i < c.spawnPoints; ++i) setup.spawnPoints.emplace_back(static_cast<float>(3 * i - 6), 0, 0);
    setup.bots = c.botConfigs;
    StartPainted({{{0, 0, 9}}}, setup);

    const auto characters = roster->Characters();
    // The player comes on top of the bots. This has to hold before the loop, which uses the same
    // index for characters and spawn points.
    ASSERT_EQ(static_cast<int>(characters.size()), c.botsSpawned + 1);
    EXPECT_EQ(levels->ScoreLevels().size(), characters.size());
    std::set<std::pair<int, int>> cells;
    const auto& points = location->SpawnPointsTransform();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        engine::Transform* at = characters[i]->Transform();
        auto* character = at->GetGameObject()->GetComponent<fidgo::Character>();
        EXPECT_EQ(character->IndexCharacter(), static_cast<int>(i));
        // Index 0 is the player, so the bots' names begin with BOT_1.
        if (i > 0) {
            EXPECT_EQ(at->GetGameObject()->GetName(), "BOT_" + std::to_string(i));
        }
        // Character i stands on shuffled point i, turned 21 degrees.
        EXPECT_NEAR(at->GetPosition().x, points[i]->GetPosition().x, 1e-3f) << "character " << i;
        EXPECT_NEAR(at->GetPosition().z, points[i]->GetPosition().z, 1e-3f) << "character " << i;
        EXPECT_NEAR(at->GetEulerAngles().y, fidgo::SpawnController::SPAWN_TURN_DEGREES, 1e-3f) << "character " << i;
        // Whole numbers are enough to tell the points apart, since they stand 3 units from each
        // other.
        cells.insert({static_cast<int>(at->GetPosition().x), static_cast<int>(at->GetPosition().z)});
    }
    EXPECT_EQ(cells.size(), characters.size()) << "no two characters share a point";
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Arena, SpawnCountTest,
                         ::testing::Values(SpawnCase{"Room", 5, 2, 2}, SpawnCase{"Full", 4, 3, 3},
                                           SpawnCase{"TooManyBots", 3, 5, 2}, SpawnCase{"OnlyThePlayer", 1, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArenaTest, SpawnPointsAreShuffledAndTheRevivalReturnsToTheFirst) {
    MatchSetup setup;
    setup.spawnPoints.clear();
    for (int i = 0; i < 8; ++i) setup.spawnPoints.emplace_back(static_cast<float>(2 * i - 8), 0, 0);
    const auto declared = setup.spawnPoints;
    StartPainted({{{0, 0, 9}}}, setup);

    std::vector<glm::vec3> now;
    for (engine::Transform* point : location->SpawnPointsTransform()) now.push_back(point->GetPosition());
    // The shuffle may only reorder: no point is lost, added or moved.
    EXPECT_TRUE(std::is_permutation(now.begin(), now.end(), declared.begin(), declared.end()));
    EXPECT_NE(now, declared) << "reordered in place (seeded)";

    fidgo::Player* player = GetPlayer();
    // This place is no spawn point, so standing on one afterwards proves that the call moved the
    // player.
    Place(*player, {5, 0, 7});
    game->SpawnController()->SetRandomSpawnPlayer();
    // The first point means the first of the shuffled order, where the player also began, not the
    // first one declared.
    EXPECT_NEAR(player->GetTransform()->GetPosition().x, now.front().x, 1e-4f);
    EXPECT_NEAR(player->GetTransform()->GetPosition().z, now.front().z, 1e-4f);
}

// The bots of a match are dealt the palette without repeats while it lasts; past it the colours
// come round again, each with another pattern, and the bubbles show their owners' patterns.
class ColourDealTest : public ArenaTest {
protected:
    void Check(int bots, bool patternsShow) {
        StartPainted({{{0, 0, 9}}}, [&] {
            MatchSetup setup;
            setup.bots = bots;
            // One point for each bot and one for the player, so that no bot is dropped for lack of
            // room. Added points may coincide, because only colours and patterns are checked here.
            setup.spawnPoints.resize(static_cast<std::size_t>(bots) + 1, {2, 0, 2});
            return setup;
        }());
        ASSERT_EQ(Bots().size(), static_cast<std::size_t>(bots));
        std::vector<int> uses(palette.size(), 0);
        // A look is the pair of palette index and pattern: two bots may share either one, but not
        // both.
        std::set<std::pair<std::size_t, int>> looks;
        for (fidgo::Character* bot : Bots()) {
            const auto found = std::find(palette.begin(), palette.end(), bot->BaseColor());
            ASSERT_NE(found, palette.end()) << "a bot's colour is a label colour";
            const auto colour = static_cast<std::size_t>(found - palette.begin());
            ++uses[colour];
            EXPECT_TRUE(looks.insert({colour, bot->OwnerPattern()}).second) << "two bots look alike";
        }
        const auto [fewest, most] = std::minmax_element(uses.begin(), uses.end());
        // Nine bots on four colours must come out as 3, 2, 2 and 2 uses; a split such as 4, 2, 2,
        // 1 would fail.
        EXPECT_LE(*most - *fewest, 1) << "a colour came round again before every other came once";
        // The player stands outside the deal, with the colour of its own configuration and a fixed
        // pattern.
        EXPECT_EQ(GetPlayer()->BaseColor(), playerConfig->BaseColor());
        EXPECT_EQ(GetPlayer()->OwnerPattern(), fidgo::OwnerLookDeal::PLAYER_PATTERN);
        EXPECT_EQ(game->SpawnController()->ShowsOwnerPatterns(), patternsShow);
    }
};

// Four bots meet four palette colours, so colour alone tells them apart and no patterns are shown.
TEST_F(ColourDealTest, AsManyBotsAsColoursWearThemAll) { Check(4, false); }

// Nine bots on four colours use one colour three times, so at least three patterns are needed.
TEST_F(ColourDealTest, MoreBotsThanColoursRepeatColoursWithOtherPatterns) { Check(9, true); }

}  // namespace
}  // namespace match_test
