/*
 * Sends events through LevelAnalytics into the real Logbook and reads their names back from the
 * journal file, to check which events go out and in what order. Started() creates the analytics,
 * runs the frame that begins the dependency check and waits for the check to end. Journal() reads
 * the file that _journal names at that moment, so a test that redirects the log has to change both
 * _journal and the Logbook's file.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullSoundPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/Logbook.h"
#include "game/core/ManagersCreator.h"
#include "game/profile/DataManager.h"
#include "game/services/LevelAnalytics.h"
#include "support/EngineFixture.h"
#include "support/Journal.h"

namespace {

using fidgo::LevelAnalytics;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

class LevelAnalyticsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
        _journal = engine::Logbook::File();
    }

    // Creates the analytics and runs its first frame, up to the end of its dependency check.
    LevelAnalytics* Started() {
        LevelAnalytics* analytics = LevelAnalytics::Instance();
        Frames(1);
        // Without the wait, a test could read the journal before the start-up event is in it.
        if (analytics->DependencyCheck()) analytics->DependencyCheck()->Wait();
        return analytics;
    }
    Names Journal() const { return testing_support::JournalNames(_journal); }

    fs::path _journal;
};

TEST_F(LevelAnalyticsTest, AWinOfLevelNSendsCompleteLevelNPlusOne) {
    // As the win screen does: the profile's level after the win has advanced it.
    fidgo::DataManager* store = fidgo::DataManager::Instance();
    store->Init("MainProfile", false, nullptr, "EN");
    LevelAnalytics* analytics = Started();
    // Started() has waited for the check, so the start-up event comes before the level events.
    Names expected = {LevelAnalytics::StartUpEventName()};
    for (const int level : {0, 8, 9, 41}) {
        SCOPED_TRACE(level);
        store->SetIdLevel(level);
        // LevelUp() moves the stored level on by one: set to 8, the store then gives 9 and the
        // event is CompleteLevel_9.
        store->LevelUp();
        analytics->SendLogLevel(store->LastLevel());
        const std::string name = "CompleteLevel_" + std::to_string(level + 1);
        expected.push_back(name);
        EXPECT_EQ(Logs().Count(name), 1) << "written to the error log as well";
    }
    EXPECT_EQ(Journal(), expected);
    EXPECT_EQ(expected.back(), "CompleteLevel_42") << "decimal, without padding";
}

// With the journal writable, or not (the check then reports its status and sends nothing).
class LevelAnalyticsStartUpTest : public LevelAnalyticsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelAnalyticsStartUpTest, TheStartUpEventGoesOutOnlyWhenTheJournalCanBeWritten) {
    const bool available = GetParam();
    // Taken before _journal is redirected, because later.jsonl must lie outside the blocked
    // folder.
    const fs::path root = _journal.parent_path().parent_path();
    if (!available) {
        // A file where the journal's folder belongs: the check cannot make the folder.
        std::ofstream(_journal.parent_path()) << "x";
        // This path runs through the plain file just written, so neither folder nor journal can be
        // created. _journal moves too, so that Journal() looks where the events would have gone.
        _journal = _journal.parent_path() / "inner" / "analytics.jsonl";
        engine::Logbook::SetFile(_journal);
    }
    LevelAnalytics* analytics = Started();
    EXPECT_EQ(Logs().Count("Analytics: start-up begins"), 1);
    EXPECT_EQ(Logs().Count("Analytics: dependency check task " + std::to_string(analytics->DependencyCheck()->Id())), 1);
    // App() stays null after a failed check, so it shows whether the start-up succeeded.
    EXPECT_EQ(analytics->App() != nullptr, available);
    EXPECT_EQ(Logs().Count("Analytics: could not resolve all dependencies: UnavailableMissing"), available ? 0 : 1);
    EXPECT_EQ(Logs().CountContaining("Logbook app, session"), available ? 1 : 0);
    EXPECT_EQ(Journal(), available ? Names{"INIT_LOGBOOK"} : Names{});

    // Later events still go to the service, which writes them wherever it can.
    engine::Logbook::SetFile(_journal = root / "later.jsonl");
    analytics->SendLogLevel(3);
    EXPECT_EQ(Journal(), Names{"CompleteLevel_3"});
}

INSTANTIATE_TEST_SUITE_P(Journal, LevelAnalyticsStartUpTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Writable" : "Unwritable"; });

TEST_F(LevelAnalyticsTest, TheStartUpComponentCreatesItOnceForTheWholeRun) {
    Engine().RegisterWorld("boot", [] { fidgo::ManagersCreator::AddTo(*engine::GameObject::Create("Managers")); });
    Engine().LoadWorldNow("boot");
    ASSERT_TRUE(LevelAnalytics::IsAwake());
    LevelAnalytics* first = LevelAnalytics::Instance();
    Frames(2);
    // The second load runs ManagersCreator again, which must find the analytics of the first load
    // and keep it.
    Engine().LoadWorld("boot");
    Frames(2);
    ASSERT_TRUE(LevelAnalytics::IsAwake());
    EXPECT_EQ(LevelAnalytics::Instance(), first) << "kept across world loads";
    first->DependencyCheck()->Wait();
    // A single start-up event after two loads shows that the check was not run again.
    EXPECT_EQ(Journal(), Names{"INIT_LOGBOOK"});
}

}  // namespace
