/*
 * Loads the game's real data and checks that it hangs together: configurations parse, pictures and
 * templates exist, locations hold their characters, and an arena plays. Most tests register the
 * content first, because templates and pictures are looked up by name afterwards, then load a
 * catalogue or instantiate a template and inspect the result. The fixture drops cached data around
 * each test, and several tests end by scanning the log, so that a problem which was only logged
 * fails them too.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/ui/UiAtlas.h"
#include "engine/sdk/RewardedVideos.h"
#include "game/bots/AIConfig.h"
#include "game/camera/CameraConfig.h"
#include "game/characters/CharactersConfig.h"
#include "game/characters/PlayerConfig.h"
#include "game/content/AdsObjects.h"
#include "game/content/ArenaRunFixture.h"
#include "game/content/Content.h"
#include "game/content/LocationData.h"
#include "game/content/Layers.h"
#include "game/content/LocationTemplates.h"
#include "game/content/ShopScreenTemplates.h"
#include "game/content/UiPictures.h"
#include "game/core/ManagersCreator.h"
#include "game/core/RuntimeConsoleConfig.h"
#include "game/match/ColorLevelInforationConfig.h"
#include "game/match/FidgoGame.h"
#include "game/match/LevelController.h"
#include "game/match/LevelsInforationConfig.h"
#include "game/match/Location.h"
#include "game/profile/DefaultProfile.h"
#include "game/services/AdsController.h"
#include "game/services/RewardedAdsController.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsConfig.h"
#include "support/ScratchData.h"

namespace content_test {
namespace {

using testing_support::ScratchData;

namespace fs = std::filesystem;

// Looks only at the folder itself, not below it, and keeps .json files whose name starts with the
// prefix; the empty default keeps them all. A folder that does not exist makes the iterator throw,
// which fails the test.
std::vector<fs::path> FilesIn(const std::string& folder, const std::string& prefix = "") {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(engine::Assets::DataDirectory() / folder)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (entry.path().extension() == ".json" && name.rfind(prefix, 0) == 0) files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes runs and their failure messages repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// Adds a clean data cache and a log check to the arena fixture.
class ShippedDataTest : public ArenaRunFixture {
protected:
    void SetUp() override {
        ArenaRunFixture::SetUp();
        // Data loaded by an earlier test must not satisfy a Load here, or the shipped file would
        // go unread.
        ScratchData::ForgetLoadedData();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the data is dropped while the arena fixture is
        // still up.
        ScratchData::ForgetLoadedData();
        ArenaRunFixture::TearDown();
    }
    // Nothing logged at `least` or above.
    void ExpectNoProblemsLogged(engine::Log::Level least = engine::Log::Level::Warning) {
        // Each entry becomes its own non-fatal failure, so one run lists all the problems. Only
        // what was logged before the call is seen, hence its place at the end of a test.
        for (const auto& entry : Logs().Entries()) {
            if (entry.level >= least) ADD_FAILURE() << entry.message;
        }
    }
};

TEST_F(ShippedDataTest, EveryConfigurationLoadsWithoutAProblem) {
    ASSERT_TRUE(fidgo::Content::Register());
    EXPECT_NE(fidgo::PlayerConfig::Load(), nullptr);
    EXPECT_NE(fidgo::CharactersConfig::Load(), nullptr);
    EXPECT_NE(fidgo::LevelsInforationConfig::Load(), nullptr);
    EXPECT_NE(fidgo::ColorLevelInforationConfig::Load(), nullptr);
    EXPECT_NE(fidgo::SkinsConfig::Load(), nullptr);
    EXPECT_NE(fidgo::CameraConfig::Load(), nullptr);
    EXPECT_NE(fidgo::RuntimeConsoleConfig::Load(), nullptr);
    EXPECT_NE(fidgo::DefaultProfile::Load(), nullptr);
    const auto bots = FilesIn("config", "AIConfig_");
    EXPECT_GE(bots.size(), 1u);
    // AIConfig::Load takes the name without its extension, and the stem supplies it, so a new
    // AIConfig_ file is covered without touching this test.
    for (const fs::path& file : bots) EXPECT_NE(fidgo::AIConfig::Load(file.stem().string()), nullptr) << file;
    for (const char* name : {fidgo::ManagersCreator::ASSET_NAME, "MainMenuGame"}) {
        auto json = engine::Assets::LoadConfig(name);
        // Fatal on purpose: the reader below dereferences the ManagersCreator configuration
        // without a check of its own.
        ASSERT_NE(json, nullptr) << name;
    }
    fidgo::ManagersCreator creator;
    engine::ConfigReader reader(*engine::Assets::LoadConfig(fidgo::ManagersCreator::ASSET_NAME), "ManagersCreator.json");
    // Parsing the JSON is not enough; the fields must also read into the object.
    EXPECT_TRUE(fidgo::ManagersCreator::Read(reader, creator));
    ExpectNoProblemsLogged();
}

// The shop shows every skin of the shipped catalogue by the pictures the catalogue names, and
// has a tile for each.
TEST_F(ShippedDataTest, TheShopHasATileAndBothPicturesForEverySkinOfTheCatalogue) {
    ASSERT_TRUE(fidgo::Content::Register());
    const auto catalogue = fidgo::SkinsConfig::Load();
    ASSERT_NE(catalogue, nullptr);
    // An upper bound only: spare tiles are fine, but a skin beyond the last tile would have
    // nowhere to be shown.
    EXPECT_LE(catalogue->SkinsInfo().size(), static_cast<std::size_t>(fidgo::ShopScreenTemplates::TILES));
    // A local atlas, filled just below, is the one searched for the catalogue's names.
    engine::UiAtlas atlas;
    ASSERT_TRUE(fidgo::UiPictures::Register(atlas));
    for (const fidgo::SkinInfo& info : catalogue->SkinsInfo()) {
        EXPECT_NE(atlas.Find(info.SkinSprite()), nullptr) << info.SkinSprite();
        EXPECT_NE(atlas.Find(info.SkinLockSprite()), nullptr) << info.SkinLockSprite();
    }
}

// The shipped game plays the video break: FakeAds is off, and the first world's services bring
// the videos up on the data's first ad unit, a video waiting within a few frames.
TEST_F(ShippedDataTest, TheRewardedVideosComeUpWithAVideoWaiting) {
    ASSERT_TRUE(fidgo::Content::Register());
    const auto runtime = fidgo::RuntimeConsoleConfig::Load();
    ASSERT_NE(runtime, nullptr);
    EXPECT_FALSE(runtime->FakeAds);
    fidgo::AdsObjects::Build();
    // The second call is the point: Build must leave a single AdsController however often it is
    // asked.
    fidgo::AdsObjects::Build();
    EXPECT_EQ(engine::FindObjectsOfType<fidgo::AdsController>().size(), 1u) << "made once";
    fidgo::AdsController* ads = fidgo::AdsController::Instance();
    ASSERT_NE(ads, nullptr);
    // Fatal because front() on an empty list below would be undefined.
    ASSERT_FALSE(ads->_rewardIdAndroid.empty());
    ASSERT_NE(ads->Panel(), nullptr);
    EXPECT_FALSE(ads->AdCanvas()->IsActiveInHierarchy());
    // The services get these frames to bring the videos up; the checks below would be too early
    // without them.
    Frames(3);
    fidgo::RewardedAdsController* rewarded = fidgo::RewardedAdsController::Instance();
    ASSERT_NE(rewarded, nullptr);
    EXPECT_EQ(rewarded->Id(), ads->_rewardIdAndroid.front());
    EXPECT_TRUE(engine::RewardedVideos::Get().HasVideo(rewarded->Id()));
    ExpectNoProblemsLogged();
}

TEST_F(ShippedDataTest, EveryLocationIsAPlatformWithBubblesAndSpawnPointsOnIt) {
    ASSERT_TRUE(fidgo::Content::Register());
    // The folder decides what is tested. A file's stem is also its template's name, so each
    // location is tried even if no level uses it.
    const auto files = FilesIn(fidgo::LocationTemplates::DIRECTORY);
    ASSERT_GE(files.size(), 1u);
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine::Templates::Exists(name));
        engine::GameObject* object = engine::Templates::Instantiate(name);
        auto* location = object->GetComponent<fidgo::Location>();
        // The checks below go through this pointer, so a missing Location ends the test here.
        ASSERT_NE(location, nullptr);
        EXPECT_NE(location->CurrentPlatformSurface(), nullptr);
        EXPECT_GE(location->LocationParts().size(), 1u);
        EXPECT_GE(location->FidgosList().size(), 10u);

        // Every spawn point stands on a part, and no two share a place.
        fidgo::LocationData data;
        // The instantiated location gives the points but not the outlines of its parts, so the
        // same file is read again as plain data.
        engine::ConfigReader reader(*engine::Assets::LoadJson("locations/" + file.filename().string()), file.string());
        ASSERT_TRUE(fidgo::LocationData::Read(reader, data));
        std::set<std::pair<int, int>> places;
        const auto& points = location->SpawnPointsTransform();
        EXPECT_GE(points.size(), 2u);
        for (engine::Transform* point : points) {
            const glm::vec3 at = point->GetPosition();
            // Positions are compared in tenths of a unit: x = 1.19 and x = 1.23 both become 12.
            // Points that round alike collapse in the set, and the size check after the loop then
            // fails.
            places.insert({static_cast<int>(std::round(at.x * 10)), static_cast<int>(std::round(at.z * 10))});
            bool onAPart = false;
            for (const auto& part : data.parts) {
                // Moves the point into the part's own frame: first subtract the centre, then undo
                // the rotation. The other order would turn the point about the world's origin.
                // Height is dropped, since the shape is flat in x and z.
                const glm::vec3 local = glm::inverse(engine::AngleAxis(part.rotation, engine::kUp)) * (at - part.center);
                // One part under the point is enough; standing on several that overlap is no
                // error.
                onAPart = onAPart || part.shape.Contains({local.x, local.z}, 0.0f);
            }
            EXPECT_TRUE(onAPart) << "spawn point (" << at.x << ", " << at.z << ") is off the platform";
        }
        EXPECT_EQ(places.size(), points.size());
        // Removed before the next file, so that locations do not pile up in the same world.
        engine::GameObject::Destroy(object);
    }
    ExpectNoProblemsLogged();
}

TEST_F(ShippedDataTest, EveryLevelFitsItsBotsOnItsLocation) {
    ASSERT_TRUE(fidgo::Content::Register());
    const auto levels = fidgo::LevelsInforationConfig::Load();
    ASSERT_NE(levels, nullptr);
    // Index 4 is the fifth level, so a shorter list would leave nothing to draw from.
    EXPECT_GE(levels->Levels().size(), 5u) << "levels past the last are drawn from index 4 on";
    for (std::size_t i = 0; i < levels->Levels().size(); ++i) {
        const fidgo::LevelData& level = levels->Levels()[i];
        SCOPED_TRACE("level " + std::to_string(i) + " on " + level.Location());
        EXPECT_GT(level.TimeLevel(), 0);
        EXPECT_GT(level.Reward(), 0);
        EXPECT_GT(level.ResetTimeFidgo(), 0.0f);
        EXPECT_GE(level.AiConfigs().size(), 1u);
        // Checked before Instantiate, so a level naming an unknown location stops here with its
        // trace.
        ASSERT_TRUE(engine::Templates::Exists(level.Location()));
        engine::GameObject* object = engine::Templates::Instantiate(level.Location());
        auto* location = object->GetComponent<fidgo::Location>();
        // One point more than the bots, for the player: a level with 7 bots needs 8 points.
        EXPECT_GE(location->SpawnPointsTransform().size(), level.AiConfigs().size() + 1) << "every bot gets a point";
        engine::GameObject::Destroy(object);
    }
}

// Wherever a character starts, the platform's colliders stand under it for a safe distance all
// round: a first push of the stick in any direction cannot take it over an edge.
TEST_F(ShippedDataTest, EverySpawnPointIsASafeDistanceFromEveryEdge) {
    ASSERT_TRUE(fidgo::Content::Register());
    const auto levels = fidgo::LevelsInforationConfig::Load();
    ASSERT_NE(levels, nullptr);
    // Levels may share a location; the set makes sure each is probed once.
    std::set<std::string> locations;
    for (const fidgo::LevelData& level : levels->Levels()) locations.insert(level.Location());
    // 72 directions are 5 degrees apart, which the failure message relies on when it prints i * 5.
    // Change both together.
    constexpr int DIRECTIONS = 72;
    // A hair inside the distance: a ray straight down an edge may pass it either way.
    constexpr float SAFE = fidgo::LocationData::SAFE_SPAWN_DISTANCE - 0.02f;
    for (const std::string& name : locations) {
        SCOPED_TRACE(name);
        engine::GameObject* object = engine::Templates::Instantiate(name);
        // Lets the world run a frame with the new location in it before rays are cast at its
        // colliders.
        Frames(1);
        for (engine::Transform* point : object->GetComponent<fidgo::Location>()->SpawnPointsTransform()) {
            const glm::vec3 at = point->GetPosition();
            // The half-distance ring catches a hole between the point and the outer ring, which
            // the outer ring alone would step over.
            for (const float radius : {SAFE, SAFE / 2}) {
                for (int i = 0; i < DIRECTIONS; ++i) {
                    const float angle = glm::radians(360.0f * static_cast<float>(i) / DIRECTIONS);
                    // Angle 0 points along +z and 90 degrees along +x.
                    const glm::vec3 probe = at + radius * glm::vec3(std::sin(angle), 0, std::cos(angle));
                    engine::RaycastHit hit;
                    // The ray starts 2 above the point's height and runs 4 down, so it finds
                    // ground up to 2 below. The mask keeps other colliders from counting as
                    // platform.
                    EXPECT_TRUE(engine::Physics::Raycast(probe + glm::vec3(0, 2, 0), {0, -1, 0}, 4.0f,
                                                         engine::LayerMask::Of(fidgo::Layers::GROUND), hit))
                        << "no platform " << radius << " from (" << at.x << ", " << at.z << ") toward " << i * 5 << " degrees";
                }
            }
        }
        engine::GameObject::Destroy(object);
        // A frame after Destroy, so the next location's rays do not meet this one's colliders.
        Frames(1);
    }
    ExpectNoProblemsLogged();
}

TEST_F(ShippedDataTest, TheSkinCatalogueCoversEverySkinTypeWithAWearableSkin) {
    ASSERT_TRUE(fidgo::Content::Register());
    const auto catalogue = fidgo::SkinsConfig::Load();
    ASSERT_NE(catalogue, nullptr);
    // Collects the distinct types; duplicates are allowed, as a type may have several skins.
    std::set<int> types;
    for (const fidgo::SkinInfo& info : catalogue->SkinsInfo()) {
        SCOPED_TRACE(info.Skin().Name());
        types.insert(static_cast<int>(info.TypeSkin()));
        // A chance of zero would leave the skin in the shop but impossible to win by a draw.
        EXPECT_GT(info.Chance(), 0.0f) << "every skin can be drawn";
        engine::GameObject* object = engine::Templates::Instantiate(info.Skin().Name());
        auto* skin = object->GetComponent<fidgo::Skin>();
        ASSERT_NE(skin, nullptr);
        EXPECT_NE(skin->MainTransform(), nullptr);
        EXPECT_NE(skin->SkeletonTransform(), nullptr);
        EXPECT_NE(skin->BrokenTransform(), nullptr);
        EXPECT_GE(skin->MeshTransforms().size(), 1u);
        // The material is asked for only after a colour has been set, since it is the result of
        // colouring that is tested.
        skin->SetColor(engine::Color(1, 0, 0), engine::Color(1, 0, 0));
        EXPECT_NE(skin->NewCharacterMaterial(), nullptr) << "the skin takes the character's colour";
        engine::GameObject::Destroy(object);
    }
    // Counts distinct types, so nine skins of the same type would not pass.
    EXPECT_EQ(types.size(), 9u) << "every skin type a profile can hold";
    EXPECT_GT(catalogue->CostUnlock(), 0);
}

TEST_F(ShippedDataTest, TheArenaSetsAMatchUpAndPlaysItWithoutAProblem) {
    ASSERT_TRUE(OpenArena());
    fidgo::FidgoGame* game = fidgo::FidgoGame::Instance();
    const auto& level = game->LevelController()->CurrentLevelData();
    // One score entry for each bot and one for the player.
    EXPECT_EQ(game->LevelController()->ScoreLevels().size(), level.AiConfigs().size() + 1);
    // Long enough for the match to be under way, yet it must not have ended.
    PlayFor(5);
    EXPECT_FALSE(game->IsEndGame());
    // The timer counts down, with 0.1 s of slack for frame steps: after 5 s a 60 s level must show
    // less than 55.1.
    EXPECT_LT(game->LevelController()->Timer()->GetTime(), static_cast<float>(level.TimeLevel()) - 4.9f);
    // Errors only: this world may lack screens, which the screen manager warns about.
    ExpectNoProblemsLogged(engine::Log::Level::Error);
}

}  // namespace
}  // namespace content_test
