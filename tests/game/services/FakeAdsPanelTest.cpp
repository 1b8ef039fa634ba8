#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/sdk/AppEvents.h"
#include "engine/sdk/RewardedVideos.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/AdsController.h"
#include "game/services/AppEventsAnalytics.h"
#include "game/services/FakeAdsPanel.h"
#include "game/services/RewardedAdsController.h"
#include "game/ui/ScreenFixture.h"
#include "game/ui/screens/ScreenMessageExit.h"

namespace {

using fidgo::AdsController;
using fidgo::FakeAdsPanel;
using fidgo::RewardedAdsController;
using fidgo::ScreenMessageExit;
using Calls = std::vector<std::string>;

// With FakeAds on: an AdsController whose "AdCanvas" holds a test video panel with its three
// buttons, beside a screen manager with the exit confirmation and the app-events service that
// stands the game still while its window is hidden.
class FakeAdsPanelTest : public game_ui_test::ScreenFixture {
protected:
    // The order matters: leftovers of the service and the window go first, then the config with
    // FakeAds is handed to the game manager before any request is made. The ads objects are built
    // after Start, and the app-events service comes last, with a frame to start in.
    void SetUp() override {
        engine::AppEvents::Shutdown();
        engine::Device::SetShown(true);
        ScreenFixture::SetUp();
        auto config = std::make_shared<fidgo::RuntimeConsoleConfig>();
        config->FakeAds = true;
        fidgo::GameManager::Instance()->Init(false, fidgo::StateGameEnum::Menu, engine::AudioClip(), 1, config);
        AddExitTemplate();
        Start();
        exit = controller->FoundScreen<ScreenMessageExit>();
        BuildAds();
        fidgo::AppEventsAnalytics::Instance();
        Frames(1);
    }
    void TearDown() override {
        engine::AppEvents::Shutdown();
        engine::Device::SetShown(true);
        ScreenFixture::TearDown();
    }

    // Puts the image and the button on the same node and makes the image the button's target
    // graphic.
    static engine::Button* AddButton(engine::Transform* parent, const std::string& name) {
        engine::RectTransform* node = engine::RectTransform::CreateNode(name, parent);
        auto* face = node->GetGameObject()->AddComponent<engine::Image>();
        auto* button = node->GetGameObject()->AddComponent<engine::Button>();
        button->targetGraphic = face;
        return button;
    }
    // The whole tree is put together between BeginConstruction and EndConstruction, so by the end
    // of construction the panel has its buttons and text and the canvas is already inactive. An
    // inactive canvas is the closed state that Open tests for.
    void BuildAds() {
        Engine().BeginConstruction();
        engine::GameObject* object = engine::GameObject::Create("AdsController");
        ads = object->AddComponent<AdsController>();
        engine::RectTransform* adCanvas = engine::RectTransform::CreateNode(AdsController::AD_CANVAS_NAME, object->GetTransform());
        adCanvas->GetGameObject()->AddComponent<engine::Canvas>()->sortingOrder = 9000;
        engine::RectTransform* node = engine::RectTransform::CreateNode("Panel", adCanvas);
        panel = node->GetGameObject()->AddComponent<FakeAdsPanel>();
        panel->CloseButton = AddButton(node, "Close");
        panel->SkippButton = AddButton(node, "Skip");
        panel->CancelButton = AddButton(node, "Cancel");
        panel->fakeAdevertText = engine::RectTransform::CreateNode("Text", node)->GetGameObject()->AddComponent<engine::Text>();
        adCanvas->GetGameObject()->SetActive(false);
        Engine().EndConstruction();
    }

    // Each callback appends its own name to calls, so a test sees which one ran and how often.
    // With onlySuccess the other two are null, and the panel then hides its Skip and Cancel
    // buttons.
    void Request(bool onlySuccess = false) {
        auto record = [this](const char* call) { return [this, call] { calls.push_back(call); }; };
        if (onlySuccess) {
            RewardedAdsController::GetOrCreate()->ShowRewardedVideo(record("success"), nullptr, nullptr);
        } else {
            RewardedAdsController::GetOrCreate()->ShowRewardedVideo(record("success"), record("failed"), record("skipped"));
        }
    }
    bool Open() const { return ads->AdCanvas()->IsActiveInHierarchy(); }
    // Looks at the whole chain of parents, so a button on a closed canvas counts as not shown even
    // if its own node is active.
    static bool Shown(const engine::Ref<engine::Button>& button) { return button->GetGameObject()->IsActiveInHierarchy(); }
    float MasterVolume() const { return sounds->MasterVolume(); }
    bool GameTimeRuns() {
        const double before = engine::Time::TimeAsDouble();
        Frames(3);
        return engine::Time::TimeAsDouble() > before;
    }

    AdsController* ads = nullptr;
    FakeAdsPanel* panel = nullptr;
    ScreenMessageExit* exit = nullptr;
    Calls calls;
};

TEST_F(FakeAdsPanelTest, EachButtonAnswersTheRequestOnceAndClosesThePanel) {
    enum class Press { Close, Skip, Cancel };
    struct Case {
        const char* name;
        bool onlySuccess;
        Press press;
        Calls calls;
    };
    const Case cases[] = {
        {"close finishes", false, Press::Close, {"success"}},
        {"skip skips", false, Press::Skip, {"skipped"}},
        {"cancel fails", false, Press::Cancel, {"failed"}},
        {"a request with only a success finishes", true, Press::Close, {"success"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // The table shares one panel, so each round also proves that it can be opened again after
        // the previous answer.
        Request(c.onlySuccess);
        ASSERT_TRUE(Open());
        EXPECT_TRUE(ads->IsShowing());
        EXPECT_EQ(panel->fakeAdevertText->GetText(), "Incentivized");
        EXPECT_TRUE(Shown(panel->CloseButton));
        // Skip and Cancel are offered only when the request has callbacks for them to answer;
        // Close is there in both forms.
        EXPECT_EQ(Shown(panel->SkippButton), !c.onlySuccess);
        EXPECT_EQ(Shown(panel->CancelButton), !c.onlySuccess);
        EXPECT_FALSE(engine::RewardedVideos::Get().IsShowing()) << "the panel plays the service's part";

        // Get turns the three references into plain pointers, which gives the conditional a single
        // type.
        engine::Button* button = c.press == Press::Close  ? panel->CloseButton.Get()
                                 : c.press == Press::Skip ? panel->SkippButton.Get()
                                                          : panel->CancelButton.Get();
        button->Click();
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(Open());
        EXPECT_FALSE(ads->IsShowing());
        // The panel is closed; a press that still reached it would answer nothing.
        panel->CloseButton->Click();
        panel->CancelButton->Click();
        EXPECT_EQ(calls, c.calls);
        // Closing must release both holds, time and sound.
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(MasterVolume(), 1.0f);
    }
}

// While the panel is open the game stands still and silent, whatever else stands it still or
// lets it go meanwhile: the exit confirmation (time scale 0 from the end of its appear effect
// until it is closed) and a hidden window.
TEST_F(FakeAdsPanelTest, TheGameStandsStillAndSilentWhileThePanelIsOpenWhateverOverlaps) {
    // Press is the Close button. AppearEnds runs as many frames as the appear effect needs, but
    // the effect advances only if game time is running.
    enum class Step { Open, Press, OpenDialog, CloseDialog, AppearEnds, Hide, Show };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Time and volume are expected separately, since the panel alone silences the game. The
        // dialog and a hidden window stop time but leave the volume at 1.
        bool runs;
        float volume;
    };
    using S = Step;
    // Closing the panel must not simply set the time scale to 1. When it was opened over the
    // dialog, the dialog's hold remains: time stands still, yet the volume is back at 1. The same
    // goes for a window still hidden. In the other direction, closing the dialog or showing the
    // window under an open panel must not start the game.
    const Case cases[] = {
        {"open", {S::Open}, false, 0.0f},
        {"closed", {S::Open, S::Press}, true, 1.0f},
        {"the dialog opens and closes under it", {S::Open, S::OpenDialog, S::AppearEnds, S::CloseDialog}, false, 0.0f},
        {"then it closes", {S::Open, S::OpenDialog, S::AppearEnds, S::CloseDialog, S::Press}, true, 1.0f},
        // The dialog's appear effect runs in game time: under the panel it waits.
        {"it closes under the dialog, which then appears",
         {S::Open, S::OpenDialog, S::AppearEnds, S::Press, S::AppearEnds},
         false,
         1.0f},
        {"then the dialog closes",
         {S::Open, S::OpenDialog, S::AppearEnds, S::Press, S::AppearEnds, S::CloseDialog},
         true,
         1.0f},
        {"opened over the dialog, closed", {S::OpenDialog, S::AppearEnds, S::Open, S::Press}, false, 1.0f},
        {"the window is hidden and shown under it", {S::Open, S::Hide, S::Show}, false, 0.0f},
        {"it closes while the window is hidden", {S::Open, S::Hide, S::Press}, false, 1.0f},
        {"then the window is shown", {S::Open, S::Hide, S::Press, S::Show}, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Step step : c.steps) {
            switch (step) {
                case S::Open: Request(); break;
                case S::Press: panel->CloseButton->Click(); break;
                case S::OpenDialog: controller->ShowScreen(exit, false); break;
                case S::CloseDialog: controller->HideScreen<ScreenMessageExit>(); break;
                case S::AppearEnds: Frames(game_ui_test::EFFECT_FRAMES); break;
                case S::Hide: engine::Device::SetShown(false); break;
                case S::Show: engine::Device::SetShown(true); break;
            }
        }
        EXPECT_EQ(engine::Time::TimeScale(), c.runs ? 1.0f : 0.0f);
        EXPECT_EQ(GameTimeRuns(), c.runs);
        EXPECT_EQ(MasterVolume(), c.volume);
        // Back to a shown window with neither the dialog nor the panel.
        engine::Device::SetShown(true);
        // Closing the panel with Cancel answers the request and adds "failed" to calls, which is
        // why the list is cleared at the end of the round. The closing frames come after the
        // window, the panel and the dialog have let go of game time.
        if (ads->IsShowing()) panel->CancelButton->Click();
        if (exit->IsShowed()) controller->HideScreen<ScreenMessageExit>();
        Frames(game_ui_test::EFFECT_FRAMES);
        // A hold left over here would falsify the cases that follow, so the test stops instead of
        // going on.
        ASSERT_EQ(engine::Time::TimeScale(), 1.0f);
        ASSERT_EQ(MasterVolume(), 1.0f);
        calls.clear();
    }
}

TEST_F(FakeAdsPanelTest, APanelThatGoesWhileOpenCancelsItsRequestOnce) {
    Request();
    // Destroying the owner takes the canvas and the panel with it. The open request must still get
    // an answer, "failed", and time and sound must come back although no button was pressed. After
    // this frame ads and panel point at destroyed objects, so the checks below use neither.
    engine::GameObject::Destroy(ads->GetGameObject());
    Frames(1);
    EXPECT_EQ(calls, (Calls{"failed"}));
    EXPECT_EQ(AdsController::Instance(), nullptr);
    EXPECT_TRUE(GameTimeRuns());
    EXPECT_EQ(MasterVolume(), 1.0f);
}

TEST_F(FakeAdsPanelTest, APanelThatGoesAfterItsAnswerRunsNothing) {
    Request();
    // The request is answered before the objects go, so their destruction must not add a "failed"
    // to the "skipped".
    panel->SkippButton->Click();
    engine::GameObject::Destroy(ads->GetGameObject());
    Frames(1);
    EXPECT_EQ(calls, (Calls{"skipped"}));
}

}  // namespace
