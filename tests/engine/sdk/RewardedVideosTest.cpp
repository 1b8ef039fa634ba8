/*
 * Drives the rewarded video service through loading, showing and closing, and checks its reports,
 * the frozen game and the break that covers the screen. Calls such as RequestVideo and ShowVideo
 * are answered by reports in the next frame, which the fixture writes down in order together with
 * their frame numbers. The usual order is Initialize, LoadAdapters, RequestVideo, a frame, then
 * ShowVideo. While a break is up, game time stands still and the master volume is zero, yet its
 * countdown goes on. Closing it undoes both at once, while the reports and the removal of the
 * break follow a frame later.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullSoundPlayer.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/sdk/RewardedVideos.h"
#include "engine/sdk/VideoBreak.h"
#include "engine/sdk/VideoBreakScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInputSystem.h"
#include "engine/ui/UIRaycaster.h"
#include "support/EngineFixture.h"

namespace {

using engine::RewardedVideos;
using Reports = std::vector<std::string>;

constexpr const char* UNIT = "rewarded_1";
// The frame rate by which Seconds turns a time into a number of frames.
constexpr int FRAMES_PER_SECOND = 60;

// The service of a fresh engine with a silent sound player, every report it raises written down
// as "<event>:<ad unit>" with the frame it came in.
class RewardedVideosTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto player = std::make_unique<engine::NullSoundPlayer>();
        // The address is taken before the player is handed over, as the pointer in player is empty
        // after the move.
        sounds = player.get();
        engine::SoundPlayer::Install(std::move(player));
        engine::Device::SetShown(true);
        Frames(1);
        Listen();
    }
    void TearDown() override {
        // A test that stops halfway may leave the window hidden, and that state is static.
        engine::Device::SetShown(true);
        EngineFixture::TearDown();
        // A fresh player takes the place of the one the test used, so a volume changed by a break
        // does not reach the next test. The sounds pointer must not be used after this.
        engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
    }

    // Takes the service, made on first use, and writes down what it reports.
    void Listen() {
        // The handlers are added to this one service object. After it is destroyed, Listen has to
        // run again to reach the new service.
        service = &RewardedVideos::Get();
        service->Initialized().Add([this](const std::string& id) { Note("initialized:" + id); });
        service->VideoLoaded().Add([this](const std::string& id) { Note("loaded:" + id); });
        service->VideoLoadFailed().Add([this](const std::string& id, const std::string&) { Note("load_failed:" + id); });
        service->VideoShown().Add([this](const std::string& id) { Note("shown:" + id); });
        service->VideoFailedToPlay().Add([this](const std::string& id, const std::string&) { Note("failed_to_play:" + id); });
        // A reward is written with its label and amount, for example "reward:rewarded_1:rewardx1".
        service->RewardEarned().Add([this](const std::string& id, const RewardedVideos::Reward& reward) {
            Note("reward:" + id + ":" + reward.label + "x" + std::to_string(reward.amount));
        });
        service->VideoClosed().Add([this](const std::string& id) { Note("closed:" + id); });
    }

    // The two lists grow together, so frames[i] is the frame in which reports[i] came.
    void Note(const std::string& report) {
        reports.push_back(report);
        frames.push_back(engine::Time::FrameCount());
    }
    // Initialised, with the adapter of UNIT and a video of it loaded.
    void Ready() {
        service->Initialize(UNIT);
        service->LoadAdapters({UNIT});
        service->RequestVideo(UNIT, {});
        // The loaded report comes a frame after the request, and the video cannot be shown before
        // that.
        Frames(1);
        ASSERT_TRUE(service->HasVideo(UNIT));
        // The reports of the loading are dropped, so a test sees those of its own steps from index
        // 0.
        reports.clear();
        frames.clear();
    }
    // Rounds to the nearest frame: 2.1 seconds are 126 frames, where cutting off the float product
    // could give 125.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * FRAMES_PER_SECOND + 0.5f)); }
    // Runs two frames to find out, so the countdown of an open break moves on as well.
    bool GameTimeRuns() {
        const double before = engine::Time::TimeAsDouble();
        Frames(2);
        return engine::Time::TimeAsDouble() > before;
    }

    // Not owned here. It is stale once the service's object is destroyed, until Listen sets it
    // again.
    RewardedVideos* service = nullptr;
    engine::NullSoundPlayer* sounds = nullptr;
    Reports reports;
    std::vector<std::int64_t> frames;
};

TEST_F(RewardedVideosTest, EveryReportComesInALaterFrameThanItsCall) {
    // The four calls below are all made in this frame.
    const std::int64_t frame = engine::Time::FrameCount();
    service->Initialize(UNIT);
    service->LoadAdapters({UNIT, "rewarded_2"});
    service->RequestVideo(UNIT, {});
    service->RequestVideo("rewarded_2", {});
    EXPECT_TRUE(reports.empty()) << "nothing at once";
    EXPECT_FALSE(service->HasVideo(UNIT)) << "still loading";
    Frames(1);
    // The reports keep the order of the calls; loading the adapters raises none of its own.
    EXPECT_EQ(reports, (Reports{"initialized:rewarded_1", "loaded:rewarded_1", "loaded:rewarded_2"}));
    // All three came in the frame right after the calls, not spread over several.
    EXPECT_EQ(frames, (std::vector<std::int64_t>(3, frame + 1)));
    EXPECT_TRUE(service->HasVideo(UNIT));
    EXPECT_TRUE(service->HasVideo("rewarded_2"));
    EXPECT_FALSE(service->HasVideo("rewarded_3"));
}

TEST_F(RewardedVideosTest, AVideoLoadsOnlyForAnAdUnitWithAnAdapterOnceInitialised) {
    struct Case {
        const char* name;
        bool initialise;
        std::vector<std::string> adapters;
        std::string unit;
        const char* report;
    };
    const Case cases[] = {
        {"before the service is initialised", false, {UNIT}, UNIT, "load_failed:rewarded_1"},
        {"without an ad unit", true, {UNIT}, "", "load_failed:"},
        {"without its adapter", true, {"rewarded_2"}, UNIT, "load_failed:rewarded_1"},
        {"an empty adapter list", true, {}, UNIT, "load_failed:rewarded_1"},
        {"with its adapter", true, {UNIT}, UNIT, "loaded:rewarded_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a service that has not been initialised, so the old one is removed
        // first.
        engine::GameObject::Destroy(service->GetGameObject());
        Frames(1);
        // Existing() looks without creating, whereas Get() would make a new service and hide the
        // fact that the old one is gone.
        ASSERT_EQ(RewardedVideos::Existing(), nullptr);
        Listen();
        if (c.initialise) service->Initialize(UNIT);
        service->LoadAdapters(c.adapters);
        service->RequestVideo(c.unit, {});
        Frames(1);
        ASSERT_FALSE(reports.empty());
        // The last report is the one that counts, since an initialised case also has "initialized"
        // before it.
        EXPECT_EQ(reports.back(), c.report);
        // Searching backwards from position 0 tests for a prefix: "loaded:rewarded_1" matches,
        // "load_failed:rewarded_1" does not. A video must be waiting exactly when the report says
        // so.
        EXPECT_EQ(service->HasVideo(c.unit), std::string(c.report).rfind("loaded", 0) == 0);
        reports.clear();
    }
}

TEST_F(RewardedVideosTest, AVideoWatchedToTheEndEarnsItsRewardOnceAsItCloses) {
    Ready();
    service->ShowVideo(UNIT, "");
    ASSERT_NE(service->Break(), nullptr) << "the break opens at once";
    EXPECT_TRUE(service->IsShowing());
    EXPECT_FALSE(service->HasVideo(UNIT)) << "used up by its showing";
    // Time and sound stop within the call itself, before its report arrives.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(sounds->MasterVolume(), 0.0f);
    Frames(1);
    EXPECT_EQ(reports, (Reports{"shown:rewarded_1"}));
    EXPECT_FALSE(GameTimeRuns()) << "the game stands still under the break";

    // With the frame above and the two that GameTimeRuns spends, this makes 291 frames, or 4.85
    // seconds, so the countdown is just short of its end.
    Seconds(4.8f);
    EXPECT_FALSE(service->Break()->IsCountdownOver());
    EXPECT_FALSE(service->Break()->ContinueButton()->GetGameObject()->IsActiveInHierarchy());
    // 18 more frames bring it to 5.15 seconds, past the end, and the continue button appears.
    Seconds(0.3f);
    ASSERT_TRUE(service->Break()->IsCountdownOver());
    ASSERT_TRUE(service->Break()->ContinueButton()->GetGameObject()->IsActiveInHierarchy());
    EXPECT_EQ(service->Break()->CountdownText()->GetText(), "Reward earned!");
    // The end of the countdown neither closes the break nor reports the reward; both wait for the
    // button.
    Seconds(3.0f);
    EXPECT_EQ(reports, (Reports{"shown:rewarded_1"})) << "nothing happens under the break";

    service->Break()->ContinueButton()->Click();
    // Time and sound are back before any frame runs, though the reports are still to come.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(sounds->MasterVolume(), 1.0f);
    EXPECT_FALSE(service->IsShowing());
    Frames(1);
    EXPECT_EQ(reports, (Reports{"shown:rewarded_1", "reward:rewarded_1:rewardx1", "closed:rewarded_1"}));
    // Index 0 is the shown report, so 1 and 2 are the reward and the closing.
    EXPECT_EQ(frames[1], frames[2]) << "in one frame, the reward first";
    EXPECT_EQ(service->Break(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<engine::VideoBreak>(), nullptr);
    EXPECT_TRUE(GameTimeRuns());
    // Time for a second reward or closing to show up, if there were one.
    Seconds(2.0f);
    EXPECT_EQ(reports.size(), 3u) << "once";
}

TEST_F(RewardedVideosTest, ClosingEarlyEarnsNothing) {
    Ready();
    service->ShowVideo(UNIT, "");
    Seconds(2.1f);
    // 2.1 of 5 seconds have gone, and the 2.9 left are rounded up to 3.
    EXPECT_EQ(service->Break()->CountdownText()->GetText(), "Reward in 3 s");
    service->Break()->CloseButton()->Click();
    // Runs well past the moment at which the countdown would have ended, so a reward still pending
    // in the closed break would show.
    Seconds(6.0f);
    EXPECT_EQ(reports, (Reports{"shown:rewarded_1", "closed:rewarded_1"}));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(sounds->MasterVolume(), 1.0f);
}

// The back key (Escape, a pad's B) goes to the break, as it would to a phone's video, and closes
// it as its close button does; the game's screens never see it. Once closed the key is theirs.
TEST_F(RewardedVideosTest, TheBackKeyClosesTheBreakAndReachesNothingUnderIt) {
    Ready();
    service->ShowVideo(UNIT, "");
    Seconds(1.0f);
    engine::Device::SetBackKeyDown(true);
    // The break takes the press as it happens, so the game reads the key as up, and the break is
    // already closing before the next frame.
    EXPECT_FALSE(engine::Device::BackKeyDown());
    EXPECT_FALSE(service->IsShowing());
    Frames(1);
    EXPECT_EQ(reports, (Reports{"shown:rewarded_1", "closed:rewarded_1"}));
    // By now the closing has been reported, so the same press reaches the game.
    engine::Device::SetBackKeyDown(true);
    EXPECT_TRUE(engine::Device::BackKeyDown());
    // The key is static device state and must not stay down for the next test.
    engine::Device::SetBackKeyDown(false);
}

TEST_F(RewardedVideosTest, TheCountdownWaitsWhileTheWindowIsHidden) {
    Ready();
    service->ShowVideo(UNIT, "");
    Seconds(2.0f);
    engine::Device::SetShown(false);
    // Twice the length of the countdown: if hidden time counted, it would be over.
    Seconds(10.0f);
    EXPECT_EQ(reports, (Reports{"shown:rewarded_1"}));
    EXPECT_FALSE(service->Break()->IsCountdownOver());
    engine::Device::SetShown(true);
    // 2.0 seconds before and 2.8 after make 4.8 seconds of visible time, still short of 5.
    Seconds(2.8f);
    EXPECT_FALSE(service->Break()->IsCountdownOver());
    // 5.2 seconds of visible time, so the countdown has ended.
    Seconds(0.4f);
    EXPECT_TRUE(service->Break()->IsCountdownOver());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "still up until it is closed";
}

TEST_F(RewardedVideosTest, AShowWithoutAWaitingVideoFailsToPlayInTheNextFrame) {
    struct Case {
        const char* name;
        bool load;
        bool showFirst;
    };
    const Case cases[] = {
        {"nothing loaded", false, false},
        {"already used up", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        if (c.load) Ready();
        if (c.showFirst) {
            // The first showing uses up the loaded video; closing it and running a frame clears it
            // away, so the second showing finds neither a video nor an open break.
            service->ShowVideo(UNIT, "");
            service->Break()->Close();
            Frames(1);
            reports.clear();
        }
        service->ShowVideo(UNIT, "");
        EXPECT_EQ(service->Break(), nullptr);
        // A show that fails must not freeze the game, as no break would come to release it.
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_TRUE(reports.empty());
        Frames(1);
        EXPECT_EQ(reports, (Reports{"failed_to_play:rewarded_1"}));
    }
}

TEST_F(RewardedVideosTest, ASecondShowWhileOneIsUpFailsToPlayAndLeavesTheFirst) {
    service->Initialize(UNIT);
    service->LoadAdapters({UNIT, "rewarded_2"});
    service->RequestVideo(UNIT, {});
    service->RequestVideo("rewarded_2", {});
    Frames(1);
    reports.clear();
    service->ShowVideo(UNIT, "");
    // Kept so that the check below can tell the same break from a new one in its place.
    engine::VideoBreak* shown = service->Break();
    service->ShowVideo("rewarded_2", "");
    Frames(1);
    EXPECT_EQ(reports, (Reports{"shown:rewarded_1", "failed_to_play:rewarded_2"}));
    EXPECT_EQ(service->Break(), shown);
    // The refused show must not use up the second video.
    EXPECT_TRUE(service->HasVideo("rewarded_2")) << "still waiting for its own showing";
}

// A player on the keyboard: Enter on the game's watch button opens the break, whose close
// button then holds the focus; Enter once the countdown has run out presses continue, even in
// the frame it shows, and earns the reward. Enter again at once finds the closed break still
// over the game, not the watch button under it, until the game has heard the break's reports.
TEST_F(RewardedVideosTest, EnterAfterTheCountdownPressesContinueAndAQuickSecondEnterReachesNothingUnderIt) {
    engine::UIInputSystem input;
    Engine().AddSystem(&input);
    // Takes the input system out of the engine when the test ends, also when an assertion returns
    // early. It is declared after input and so destroyed before it, which keeps the engine from
    // holding a pointer to a system that is gone.
    struct Added {
        engine::Engine& engine;
        engine::UIInputSystem& system;
        ~Added() { engine.RemoveSystem(&system); }
    } added{Engine(), input};
    // A press takes effect in the frame that follows it, so each one runs a frame.
    auto key = [&] {
        input.KeyDown(engine::UIKey::Enter);
        Frames(1);
    };
    engine::RectTransform* screen = engine::RectTransform::CreateNode("Offer");
    screen->GetGameObject()->AddComponent<engine::Canvas>();
    engine::RectTransform* node = engine::RectTransform::CreateNode("Watch", screen);
    node->sizeDelta = {300, 120};
    auto* watch = node->GetGameObject()->AddComponent<engine::Button>();
    watch->targetGraphic = node->GetGameObject()->AddComponent<engine::Image>();
    // Enter needs a focused button, and this marks the one to take the focus on this screen.
    watch->defaultFocus = true;
    int watched = 0;
    watch->onClick.Add([&] {
        ++watched;
        service->ShowVideo(UNIT, "");
    });
    Ready();
    key();
    key();
    // The two presses together clicked the watch button once, and the break is up after them.
    ASSERT_EQ(watched, 1);
    ASSERT_NE(service->Break(), nullptr);
    // The focus moves to the break's close button over this frame.
    Frames(1);
    EXPECT_EQ(input.Focus().Focused(), service->Break()->CloseButton());
    std::vector<std::string> pressed;
    // These handlers are added beside the break's own, so the clicks are noted while the buttons
    // keep working.
    service->Break()->CloseButton()->onClick.Add([&] { pressed.push_back("close"); });
    service->Break()->ContinueButton()->onClick.Add([&] { pressed.push_back("continue"); });

    // The frame before the countdown's end, then the frame that ends it and shows continue.
    while (service->Break()->SecondsLeft() > 1.5f / FRAMES_PER_SECOND) Frames(1);
    // The loop stops with about one frame left; its limit of one and a half leaves room for
    // rounding. This frame brings the countdown to its end.
    Frames(1);
    ASSERT_TRUE(service->Break()->IsCountdownOver());
    EXPECT_EQ(input.Focus().Focused(), service->Break()->CloseButton()) << "not refreshed since continue showed";
    // The focus still names the close button, but the press must go to continue. Pressing close
    // here is what the list of clicks would reveal.
    key();
    EXPECT_EQ(pressed, (std::vector<std::string>{"continue"}));
    EXPECT_FALSE(service->IsShowing());
    // The break is closed but still there, so it catches this press. It adds a click but no
    // report, and the watch button beneath is not clicked again.
    key();
    EXPECT_EQ(pressed, (std::vector<std::string>{"continue", "continue"})) << "the closed break's own button, to no effect";
    EXPECT_EQ(reports, (Reports{"shown:rewarded_1", "reward:rewarded_1:rewardx1", "closed:rewarded_1"}));
    EXPECT_EQ(watched, 1);
}

// A dialog that sets the time scale (as the exit confirmation does) may open and close while
// the break is up, and the break may end while the dialog is up.
TEST_F(RewardedVideosTest, TheBreakAndADialogThatSetsTheTimeScaleStandTheGameStillTogether) {
    Ready();
    service->ShowVideo(UNIT, "");
    // Stands for a dialog that opens and then closes while the break is up.
    engine::Time::SetTimeScale(0.0f);
    engine::Time::SetTimeScale(1.0f);
    // The break's hold is kept apart from the scale that is set: the game runs when the set scale
    // is 1 and no break holds it.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the dialog went, the break holds";
    engine::Time::SetTimeScale(0.0f);
    service->Break()->Close();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the break went, the dialog holds";
    // The sound is muted by the break alone, so it returns although the dialog still stops time.
    EXPECT_EQ(sounds->MasterVolume(), 1.0f);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(GameTimeRuns());
}

// The break stands over whatever the game draws: a button of the game's topmost screens no
// longer takes a tap, the break's own buttons do.
TEST_F(RewardedVideosTest, TheBreakCoversEveryScreenAndTakesTheTouches) {
    engine::RectTransform* screens = engine::RectTransform::CreateNode("Screens");
    screens->GetGameObject()->AddComponent<engine::Canvas>()->sortingOrder = 9000;
    engine::RectTransform* node = engine::RectTransform::CreateNode("Button", screens);
    // Fills the whole canvas, so the middle of the screen is sure to hit this button.
    node->Stretch();
    auto* face = node->GetGameObject()->AddComponent<engine::Image>();
    node->GetGameObject()->AddComponent<engine::Button>()->targetGraphic = face;
    Ready();
    const glm::vec2 middle = engine::Canvas::ScreenSize() * 0.5f;
    // Without a break the tap does reach the game's button, which gives the check below its
    // meaning.
    ASSERT_EQ(engine::UIRaycaster::Raycast(middle).graphic, face);

    service->ShowVideo(UNIT, "");
    Frames(1);
    const auto hit = engine::UIRaycaster::Raycast(middle);
    ASSERT_NE(hit.graphic, nullptr);
    EXPECT_NE(hit.graphic, face);
    // The hit must belong to the break itself, not to some other graphic that happens to lie on
    // top.
    EXPECT_NE(hit.graphic->GetGameObject()->GetComponentInParent<engine::VideoBreak>(), nullptr);
    const auto* close = static_cast<const engine::RectTransform*>(service->Break()->CloseButton()->GetTransform());
    // The button's rectangle is in canvas units, while the raycast takes screen positions, so its
    // centre is converted first.
    const glm::vec2 at = close->GetRootCanvas()->CanvasToScreen(close->GetWorldRect().Center());
    // The raycast gives the graphic that was hit, and FindHandler goes from there to the component
    // that takes the tap, here the close button.
    EXPECT_EQ(engine::UIRaycaster::FindHandler(*engine::UIRaycaster::Raycast(at).graphic).component,
              service->Break()->CloseButton());
}

TEST_F(RewardedVideosTest, TheBreakSpeaksTheWordsItIsGiven) {
    engine::VideoBreakLook look;
    look.countdownSeconds = 3.0f;
    // One key gets words of its own, where {0} becomes the seconds left. For the other keys the
    // empty answer makes the break fall back to its English text.
    look.text = [](const std::string& key) { return key == "video_break_reward_in" ? "Noch {0} s" : std::string(); };
    // The look has to be set before the video is shown, as the break is built by ShowVideo.
    service->SetLook(look);
    Ready();
    service->ShowVideo(UNIT, "");
    Frames(1);
    // One frame of the 3 seconds has gone, and the rest is rounded up to 3.
    EXPECT_EQ(service->Break()->CountdownText()->GetText(), "Noch 3 s");
    EXPECT_EQ(service->Break()->TitleText()->GetText(), "Video break") << "no words given: the English ones";
    Seconds(3.1f);
    // Closing by this call after the countdown earns the reward, just as the continue button does.
    service->Break()->Close();
    Frames(1);
    EXPECT_EQ(reports, (Reports{"shown:rewarded_1", "reward:rewarded_1:rewardx1", "closed:rewarded_1"}));
}

// The scene plays on real time while the game stands still: its characters hop and take
// bubbles, each some, and two scenes of one look play alike.
TEST_F(RewardedVideosTest, TheSceneMovesWhileTheGameStandsStill) {
    // Stops game time without a break, so whatever moves below must run on real time.
    engine::Time::SetTimeScale(0.0f);
    engine::RectTransform* root = engine::RectTransform::CreateNode("Root");
    root->GetGameObject()->AddComponent<engine::Canvas>();
    const engine::VideoBreakLook look;
    engine::VideoBreakScene* first = engine::VideoBreakScene::Create(*root, look);
    // Made from the same look and stepped through the same frames, so a random choice that
    // differed between scenes would show in the comparison at the end.
    engine::VideoBreakScene* second = engine::VideoBreakScene::Create(*root, look);
    const glm::vec2 start = first->CharacterPosition(0);
    Seconds(0.5f);
    EXPECT_NE(first->CharacterPosition(0), start);
    Seconds(4.0f);
    const std::vector<int> tally = first->Tally();
    // The tally has one count for each character of the look.
    ASSERT_EQ(tally.size(), look.characters.size());
    for (int held : tally) EXPECT_GT(held, 0);
    EXPECT_EQ(second->Tally(), tally);
    EXPECT_EQ(second->CharacterPosition(2), first->CharacterPosition(2));
    // The scale is static and would leave later tests with a stopped game.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
