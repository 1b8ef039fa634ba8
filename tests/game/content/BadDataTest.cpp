/*
 * Spoils one piece of the game's data at a time and checks that it is refused with an error naming
 * the file and the field, and that the arena survives it. The table holds the cases; the test runs
 * once per row. Each run first proves that the untouched data loads, then rewrites one file in the
 * scratch data, registers the content again and tries the record. It ends by opening the arena and
 * pressing Play on the spoilt data.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Templates.h"
#include "game/camera/CameraConfig.h"
#include "game/characters/CharactersConfig.h"
#include "game/characters/PlayerConfig.h"
#include "game/content/ArenaRunFixture.h"
#include "game/content/Content.h"
#include "support/ScratchData.h"
#include "game/match/ColorLevelInforationConfig.h"
#include "game/match/FidgoGame.h"
#include "game/match/LevelsInforationConfig.h"
#include "game/skins/SkinsConfig.h"

namespace content_test {
namespace {

using testing_support::ScratchData;

using Json = nlohmann::ordered_json;

// One way the game's data can be wrong: the file changed, how, whether the record still loads
// afterwards, and the field the error must name.
struct BadCase {
    const char* name;
    const char* file;
    // Edits the parsed file in place; the test writes the result back.
    std::function<void(Json&)> spoil;
    // Asks for the record anew, and must give true before the spoiling and false after it.
    std::function<bool()> loads;
    // Looked up as a plain part of the message, so a row may give just a field name or a longer
    // piece with the value and its allowed range.
    const char* field;
};

// A location has no config object to load; it counts as accepted when a template of its name
// exists.
bool LocationRegistered(const char* name) { return engine::Templates::Exists(name); }

// Each row changes as little as it can, so that the refusal can be traced to one field. The large
// whole numbers test the width of the conversion: 4294967296 is 2 to the power of 32 and would
// turn into a harmless-looking 0 if cut to 32 bits. A new row needs a name of its own made of
// letters and digits, because it becomes part of the test's name.
const BadCase CASES[] = {
    {"MistypedField", "config/PlayerConfig.json", [](Json& j) { j["_moveSpeed"] = "fast"; },
     [] { return fidgo::PlayerConfig::Load() != nullptr; }, "_moveSpeed"},
    {"MissingField", "config/PlayerConfig.json", [](Json& j) { j.erase("_baseColor"); },
     [] { return fidgo::PlayerConfig::Load() != nullptr; }, "_baseColor"},
    {"NoColourSets", "config/ColorLevelInforationConfig.json", [](Json& j) { j["_colorLevelData"] = Json::array(); },
     [] { return fidgo::ColorLevelInforationConfig::Load() != nullptr; }, "_colorLevelData"},
    {"NoNicknameColours", "config/ColorLevelInforationConfig.json", [](Json& j) { j["_nickNameColors"] = Json::array(); },
     [] { return fidgo::ColorLevelInforationConfig::Load() != nullptr; }, "_nickNameColors"},
    {"LocationWithoutParts", "locations/Square.json", [](Json& j) { j["parts"] = Json::array(); },
     [] { return LocationRegistered("Square"); }, "parts"},
    {"RingInsideOut", "locations/Ring.json", [](Json& j) { j["parts"][0]["inner"] = 12; },
     [] { return LocationRegistered("Ring"); }, "inner"},
    {"NoSpawnPoint", "locations/Square.json", [](Json& j) { j["spawnCount"] = 0; },
     [] { return LocationRegistered("Square"); }, "spawnCount"},
    {"RosterWithoutPlayer", "config/CharactersConfig.json", [](Json& j) { j["_charactersInfos"].erase(0); },
     [] { return fidgo::CharactersConfig::Load() != nullptr; }, "_charactersInfos"},
    {"RosterWithoutBots", "config/CharactersConfig.json", [](Json& j) { j["_charactersInfos"].erase(1); },
     [] { return fidgo::CharactersConfig::Load() != nullptr; }, "_charactersInfos"},
    {"LevelOnAMissingLocation", "config/LevelsInforationConfig.json", [](Json& j) { j["_levelData"][0]["_location"] = "Atlantis"; },
     [] { return fidgo::LevelsInforationConfig::Load() != nullptr; }, "_location"},
    {"LevelWithAMissingBot", "config/LevelsInforationConfig.json",
     [](Json& j) { j["_levelData"][0]["_aiConfigs"].push_back("AIConfig_Legendary"); },
     [] { return fidgo::LevelsInforationConfig::Load() != nullptr; }, "_aiConfigs"},
    {"CatalogueWithoutSkin1", "config/SkinsConfig.json", [](Json& j) { j["_skinsInfos"].erase(0); },
     [] { return fidgo::SkinsConfig::Load() != nullptr; }, "_skinsInfos"},
    {"SkinTypeTwice", "config/SkinsConfig.json", [](Json& j) { j["_skinsInfos"][2]["_typeSkin"] = 1; },
     [] { return fidgo::SkinsConfig::Load() != nullptr; }, "_typeSkin"},
    // Numbers out of their ranges, refused before anything is built from them: a part far out
    // smashed the stack in the navigation mesh builder, a square of 2,000 took 11.5 GB and one
    // of 1e10 overflowed the conversions to whole numbers.
    {"PartFarOut", "locations/Square.json", [](Json& j) { j["parts"][0]["center"] = {1e7, 0, 0}; },
     [] { return LocationRegistered("Square"); }, "parts[0].center[0]: 10000000.0 is outside -50..50"},
    {"HugeSquare", "locations/Square.json", [](Json& j) { j["parts"][0]["size"] = {2000, 2000}; },
     [] { return LocationRegistered("Square"); }, "parts[0].size[0]: 2000 is outside 0.5..60"},
    {"EnormousSquare", "locations/Square.json", [](Json& j) { j["parts"][0]["size"] = {1e10, 1e10}; },
     [] { return LocationRegistered("Square"); }, "parts[0].size[1]"},
    {"HugeDisc", "locations/Disc.json", [](Json& j) { j["parts"][0]["radius"] = 1e6; },
     [] { return LocationRegistered("Disc"); }, "parts[0].radius"},
    {"TooManyParts", "locations/Square.json",
     [](Json& j) {
         // The copies are valid parts in themselves, so only their number, 100 more than before,
         // can break the limit of 64.
         for (int i = 0; i < 100; ++i) j["parts"].push_back(j["parts"][0]);
     },
     [] { return LocationRegistered("Square"); }, "a location holds at most 64 parts"},
    {"TooManyBubbles", "locations/Square.json",
     [](Json& j) {
         // 60 is the largest side allowed, so the size itself passes. At a spacing of 0.5 a square
         // grid has about 120 * 120 = 14,400 places, far beyond 6000.
         j["parts"][0]["size"] = {60, 60};
         j["parts"][0]["spacing"] = 0.5;
     },
     [] { return LocationRegistered("Square"); }, "more than the 6000 a platform may"},
    {"SpawnPointFarOut", "locations/Square.json", [](Json& j) { j["spawnPoints"] = {{0, 0, 0}, {1e9, 0, 0}}; },
     [] { return LocationRegistered("Square"); }, "spawnPoints[1][0]"},
    {"EndlessLevel", "config/LevelsInforationConfig.json", [](Json& j) { j["_levelData"][0]["_timeLevel"] = 1000000000; },
     [] { return fidgo::LevelsInforationConfig::Load() != nullptr; }, "_timeLevel"},
    {"RewardPastTheMoneyCap", "config/LevelsInforationConfig.json",
     [](Json& j) { j["_levelData"][0]["_reward"] = 4294967296; },
     [] { return fidgo::LevelsInforationConfig::Load() != nullptr; }, "_reward"},
    {"InstantBubbleReset", "config/LevelsInforationConfig.json", [](Json& j) { j["_levelData"][0]["_resetTimeFidgo"] = 0; },
     [] { return fidgo::LevelsInforationConfig::Load() != nullptr; }, "_resetTimeFidgo"},
    {"PlayerFasterThanLight", "config/PlayerConfig.json", [](Json& j) { j["_moveSpeed"] = 3e8; },
     [] { return fidgo::PlayerConfig::Load() != nullptr; }, "_moveSpeed"},
    {"GiantPlayer", "config/PlayerConfig.json", [](Json& j) { j["_maxSize"] = {1e6, 1e6, 1e6}; },
     [] { return fidgo::PlayerConfig::Load() != nullptr; }, "_maxSize[0]"},
    {"GrowthStepPastAWholeNumber", "config/PlayerConfig.json", [](Json& j) { j["_popToUp"] = 4294967296; },
     [] { return fidgo::PlayerConfig::Load() != nullptr; }, "_popToUp"},
    {"CameraOutOfTheWorld", "config/CameraConfig.json", [](Json& j) { j["_offset"] = {0, 1e30, 0}; },
     [] { return fidgo::CameraConfig::Load() != nullptr; }, "_offset[1]"},
    // 300 once cut to 32 bits.
    {"SkinPriceBeyondMoney", "config/SkinsConfig.json", [](Json& j) { j["_costUnlock"] = 4294967596; },
     [] { return fidgo::SkinsConfig::Load() != nullptr; }, "_costUnlock"},
};

// GoogleTest finds this by argument lookup and prints the row's name in messages; without it the
// struct would appear as raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadDataTest : public ArenaRunFixture, public ::testing::WithParamInterface<BadCase> {
protected:
    void SetUp() override {
        ArenaRunFixture::SetUp();
        // Made afresh for each case, so one row's spoilt file does not reach the next.
        _data = std::make_unique<ScratchData>();
    }
    void TearDown() override {
        // The world and its systems go before the scratch data they were loaded from.
        ArenaRunFixture::TearDown();
        _data.reset();
    }

    // Error entries naming both the file and the field.
    int ErrorsNaming(const std::string& file, const std::string& field) {
        int count = 0;
        for (const auto& entry : Logs().Entries()) {
            if (entry.level != engine::Log::Level::Error) continue;
            // Both texts must stand in the same entry; an error about the file and another about
            // the field do not add up to a match.
            if (entry.message.find(file) != std::string::npos && entry.message.find(field) != std::string::npos) ++count;
        }
        return count;
    }

    std::unique_ptr<ScratchData> _data;
};

TEST_P(BadDataTest, IsRefusedByNameAndTheMatchDoesNotCrash) {
    const BadCase& c = GetParam();
    // Keeps what follows the first slash: "locations/Square.json" becomes "Square.json", the part
    // looked for in the errors.
    const std::string file = std::string(c.file).substr(std::string(c.file).find('/') + 1);
    ASSERT_TRUE(fidgo::Content::Register()) << "the shipped data, before it is spoilt";
    ASSERT_TRUE(c.loads()) << "the shipped data loads";
    // Drops what the good load logged, so the errors counted below come from the spoilt data.
    Logs().Clear();

    Json json = _data->Read(c.file);
    c.spoil(json);
    _data->Write(c.file, json);
    // Needed for the location rows: the template registered from the good data would otherwise
    // still exist, and the refusal would go unseen.
    engine::Templates::Clear();
    fidgo::Content::Register();
    EXPECT_FALSE(c.loads());
    EXPECT_GE(ErrorsNaming(file, c.field), 1) << "an error names " << file << " and " << c.field;

    // The arena opens on the spoilt data and the Play button is pressed: no crash, and a match
    // is only set up on data that can carry one.
    const bool setUp = OpenArena();
    // Play is pressed even when no match was set up, since refusing to start is part of what is
    // checked.
    PlayFor(2);
    EXPECT_GE(ErrorsNaming(file, c.field), 1);
    // Some spoilt records may still leave enough for a match. Those rows only have to run through
    // their two seconds, while the others must report that the match could not be set up or
    // started and must leave no result.
    if (!setUp) {
        EXPECT_GE(Logs().CountContaining("cannot be set up"), 1);
        EXPECT_GE(Logs().CountContaining("cannot start"), 1);
        EXPECT_FALSE(fidgo::FidgoGame::Instance()->IsEndGame()) << "nothing was played, nothing was won";
        EXPECT_FALSE(fidgo::FidgoGame::Instance()->LastOutcome().decided);
    }
}

// The generator names each test after its row, so a failure shows the case instead of an index.
INSTANTIATE_TEST_SUITE_P(Data, BadDataTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content_test
