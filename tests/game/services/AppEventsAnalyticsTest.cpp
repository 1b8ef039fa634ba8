/*
 * Checks the app-events service as AppEventsAnalytics starts it: its log lines and journal
 * records, and how it stops game time while the window is hidden. The fixture resets the service
 * and the window, builds a screen with the exit confirmation, and leaves starting the service to
 * each test, so a test can first hide the window or initialise the service itself. The long table
 * then interleaves the window and the dialog, which both stop time, and checks that neither
 * releases the other's hold.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/sdk/AppEvents.h"
#include "engine/sdk/Logbook.h"
#include "game/services/AppEventsAnalytics.h"
#include "game/ui/ScreenFixture.h"
#include "game/ui/screens/ScreenMessageExit.h"
#include "support/Journal.h"

namespace {

using fidgo::AppEventsAnalytics;
using fidgo::ScreenMessageExit;
using Names = std::vector<std::string>;

// The app-events service freshly started, beside a screen manager with the exit confirmation.
class AppEventsAnalyticsTest : public game_ui_test::ScreenFixture {
protected:
    // The service and the window state outlive a single test, so both are reset before the screen
    // is built. The exit screen can be looked up once Start has run.
    void SetUp() override {
        engine::AppEvents::Shutdown();
        engine::Device::SetShown(true);
        ScreenFixture::SetUp();
        AddExitTemplate();
        Start();
        exit = controller->FoundScreen<ScreenMessageExit>();
    }
    void TearDown() override {
        // The callbacks go first: a test's own may refer to its locals.
        engine::AppEvents::Shutdown();
        engine::Device::SetShown(true);
        ScreenFixture::TearDown();
    }

    // Asking for the instance sets the start-up going; the tests look at the results after one
    // frame has passed.
    void StartService() {
        AppEventsAnalytics::Instance();
        Frames(1);
    }
    // Whether game time moves over a few frames.
    bool GameTimeRuns() {
        // Reads the clock on both sides of three frames. The call itself moves the game on by
        // those frames whenever time is running.
        const double before = engine::Time::TimeAsDouble();
        Frames(3);
        return engine::Time::TimeAsDouble() > before;
    }

    ScreenMessageExit* exit = nullptr;
};

TEST_F(AppEventsAnalyticsTest, StartingInitialisesTheServiceAndActivatesTheApp) {
    ASSERT_FALSE(engine::AppEvents::IsInitialized());
    StartService();
    EXPECT_TRUE(engine::AppEvents::IsInitialized());
    EXPECT_EQ(Logs().Count("App events: start-up begins"), 1);
    EXPECT_EQ(Logs().Count("App events: app activated"), 1);
    const auto records = testing_support::ReadJournal(engine::Logbook::File());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["name"], "app_activated");
    EXPECT_EQ(records[0]["source"], "app_events");

    AppEventsAnalytics::Instance()->LogEvent("shop_opened", 2.0f, {{"skin", 4}});
    // The activation is already in the journal, so the new event is taken from the end.
    const auto event = testing_support::ReadJournal(engine::Logbook::File()).back();
    EXPECT_EQ(event["name"], "shop_opened");
    EXPECT_EQ(event["value"], 2.0);
    EXPECT_EQ(event["parameters"], nlohmann::json({{"skin", 4}}));
}

TEST_F(AppEventsAnalyticsTest, AnInitialisedServiceIsOnlyActivatedAgain) {
    int hides = 0;
    // Initialises the service before the analytics object exists. If the later start replaced the
    // callbacks, the hide below would not reach this counter.
    engine::AppEvents::Init(nullptr, [&hides](bool) { ++hides; });
    StartService();
    EXPECT_EQ(Logs().Count("App events: app activated"), 1);
    engine::Device::SetShown(false);
    EXPECT_EQ(hides, 1) << "the callbacks given first stay";
}

TEST_F(AppEventsAnalyticsTest, AGameHiddenAtStartStandsStillAtOnce) {
    // The window is hidden before the service starts, so no change of visibility follows; the
    // state at start has to be enough to stop time.
    engine::Device::SetShown(false);
    StartService();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(GameTimeRuns());
}

// Hiding and showing the window against the exit confirmation, which holds the game still with a
// time scale of 0 from the end of its appear effect until it is closed.
TEST_F(AppEventsAnalyticsTest, ShowingTheWindowNeverRestartsAGameTheExitDialogHolds) {
    enum class Step { Hide, Show, OpenDialog, CloseDialog, AppearEnds };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool runs;
    };
    // Hides are not counted: two hides are undone by one show. With the dialog open, a show must
    // leave the time scale at 0, and closing the dialog while hidden must not set it back to 1.
    // Time runs again when neither holds it.
    const Case cases[] = {
        {"hidden", {Step::Hide}, false},
        {"hidden, then shown", {Step::Hide, Step::Show}, true},
        {"hidden twice, shown once", {Step::Hide, Step::Hide, Step::Show}, true},
        {"dialog open", {Step::OpenDialog, Step::AppearEnds}, false},
        {"dialog open, hidden, shown", {Step::OpenDialog, Step::AppearEnds, Step::Hide, Step::Show}, false},
        {"dialog open, hidden, shown, closed",
         {Step::OpenDialog, Step::AppearEnds, Step::Hide, Step::Show, Step::CloseDialog},
         true},
        // The appear effect runs in game time: it waits while the game is hidden.
        {"hidden while the dialog appears, then shown",
         {Step::OpenDialog, Step::Hide, Step::AppearEnds, Step::Show, Step::AppearEnds},
         false},
        {"dialog closed while hidden", {Step::OpenDialog, Step::AppearEnds, Step::Hide, Step::CloseDialog}, false},
        {"dialog closed while hidden, then shown",
         {Step::OpenDialog, Step::AppearEnds, Step::Hide, Step::CloseDialog, Step::Show},
         true},
    };
    // Started once for the whole table, so the state carries over from case to case and is put
    // back at the end of the loop.
    StartService();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Step step : c.steps) {
            switch (step) {
                case Step::Hide: engine::Device::SetShown(false); break;
                case Step::Show: engine::Device::SetShown(true); break;
                case Step::OpenDialog: controller->ShowScreen(exit, false); break;
                case Step::CloseDialog: controller->HideScreen<ScreenMessageExit>(); break;
                case Step::AppearEnds: Frames(game_ui_test::EFFECT_FRAMES); break;
            }
        }
        EXPECT_EQ(engine::Time::TimeScale(), c.runs ? 1.0f : 0.0f);
        EXPECT_EQ(GameTimeRuns(), c.runs);
        // Back to a shown window without the dialog.
        engine::Device::SetShown(true);
        // Several cases have closed the dialog already. The window is shown before this because
        // the frames that follow must run in game time for the effects to finish.
        if (exit->IsShowed()) controller->HideScreen<ScreenMessageExit>();
        Frames(game_ui_test::EFFECT_FRAMES);
        ASSERT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

}  // namespace
