/*
 * Drives RewardedAdsController against the real rewarded video service and checks that each
 * request gets one answer: success, failed or skipped. StartUp() creates an AdsController with its
 * ad units, initialises the service and runs the frames in which the first video loads. Request()
 * then shows that video, and its callbacks add a word to calls, so a missing, repeated or wrong
 * answer shows in the list. A video can be shown only once it is loaded, so tests that make
 * several requests must let the next one load in between.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullSoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/RewardedVideos.h"
#include "engine/sdk/VideoBreak.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/AdsController.h"
#include "game/services/RewardedAdsController.h"
#include "game/ui/widgets/CustomToast.h"
#include "support/EngineFixture.h"

namespace {

using fidgo::AdsController;
using fidgo::RewardedAdsController;
using Calls = std::vector<std::string>;

constexpr const char* UNIT = "rewarded_android_1";

// The game's rewarded videos on the real service, with FakeAds off: an AdsController with one
// ad unit, started by the service's initialised report. What a request's callbacks do is
// written down.
class RewardedAdsControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
        auto config = std::make_shared<fidgo::RuntimeConsoleConfig>();
        // With fake ads off, requests go to the service, whose break and reports these tests rely
        // on.
        config->FakeAds = false;
        fidgo::GameManager::Instance()->Init(false, fidgo::StateGameEnum::Menu, engine::AudioClip(), 1, config);
        Frames(1);
    }
    void TearDown() override {
        // Cleared here and not in the toast test that sets it, so that it is also undone when an
        // ASSERT ends that test early.
        engine::Device::ClearLanguageOverride();
        EngineFixture::TearDown();
        engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
    }

    // An AdsController with these ad units, the service brought up, and the frames for its
    // initialised report and the first video's load.
    void StartUp(const std::vector<std::string>& ids) {
        // The ids are filled in between BeginConstruction() and EndConstruction(), so that the
        // component finds them when it starts.
        Engine().BeginConstruction();
        auto* ads = engine::GameObject::Create("AdsController")->AddComponent<AdsController>();
        ads->_rewardIdAndroid = ids;
        Engine().EndConstruction();
        service().Initialize("app");
        // One frame is not enough: after it the first video is still loading, as the "still
        // loading" case below relies on.
        Frames(2);
        controller = RewardedAdsController::Instance();
        ASSERT_NE(controller, nullptr);
    }
    void Request() {
        controller->ShowRewardedVideo([this] { calls.push_back("success"); }, [this] { calls.push_back("failed"); },
                                      [this] { calls.push_back("skipped"); });
    }
    static engine::RewardedVideos& service() { return engine::RewardedVideos::Get(); }
    // Turns seconds into frames at 60 a second, rounded to the nearest: 5.5 s gives 330 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    RewardedAdsController* controller = nullptr;
    Calls calls;
};

TEST_F(RewardedAdsControllerTest, TheServiceStartsTheVideosOnTheFirstAdUnit) {
    StartUp({UNIT, "rewarded_android_2"});
    EXPECT_EQ(Logs().Count("SDK INITIALIZED"), 1);
    EXPECT_EQ(controller->Id(), UNIT);
    // The whole list is kept in order, though only its first unit is used for the videos.
    EXPECT_EQ(AdsController::Instance()->_rewardId, (std::vector<std::string>{UNIT, "rewarded_android_2"}));
    EXPECT_TRUE(service().HasVideo(UNIT)) << "the first video was asked for";
    EXPECT_FALSE(service().HasVideo("rewarded_android_2"));
}

// Each case makes one request and plays the service's side; the request is answered once.
TEST_F(RewardedAdsControllerTest, ARequestIsAnsweredOnceWhateverTheServiceReports) {
    enum class Step { Request, WatchToTheEnd, CloseEarly, Shown, Reward, Closed, FailedToPlay, LoadFailed, Frame };
    struct Case {
        // Names the case in a failure message through SCOPED_TRACE.
        const char* name;
        std::vector<Step> steps;
        // The expected answers in order; an empty list means that no callback may run.
        Calls calls;
    };
    using S = Step;
    const Case cases[] = {
        {"watched to the end", {S::Request, S::WatchToTheEnd}, {"success"}},
        {"closed before the reward", {S::Request, S::CloseEarly}, {"skipped"}},
        {"fails to play", {S::Request, S::Shown, S::FailedToPlay}, {"failed"}},
        {"a second reward for the same video", {S::Request, S::Shown, S::Reward, S::Reward, S::Closed}, {"success"}},
        {"closed after its reward", {S::Request, S::Shown, S::Reward, S::Closed, S::Closed}, {"success"}},
        {"a load failure while it waits", {S::Request, S::Shown, S::LoadFailed, S::Reward, S::Closed}, {"failed"}},
        {"a load failure after its answer", {S::Request, S::WatchToTheEnd, S::LoadFailed, S::FailedToPlay}, {"success"}},
        {"a load failure before any request", {S::LoadFailed, S::Frame}, {}},
        {"reports with no request", {S::Shown, S::Reward, S::Closed, S::FailedToPlay}, {}},
    };
    StartUp({UNIT});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's list is shared by the cases, so it is emptied before each one.
        calls.clear();
        for (Step step : c.steps) {
            switch (step) {
                case S::Request: Request(); break;
                case S::WatchToTheEnd:
                    // Long enough for the video to be over and the reward earned before the break
                    // is left by its continue button.
                    Seconds(5.5f);
                    ASSERT_NE(service().Break(), nullptr);
                    service().Break()->ContinueButton()->Click();
                    Frames(1);
                    break;
                case S::CloseEarly:
                    // Too short for the reward, so closing now has to count as a skip.
                    Seconds(1.0f);
                    ASSERT_NE(service().Break(), nullptr);
                    service().Break()->CloseButton()->Click();
                    Frames(1);
                    break;
                // The service's reports, as a service may make them.
                case S::Shown: service().VideoShown().Invoke(UNIT); break;
                // Raised directly, which allows orders the break itself would not produce, such as
                // two rewards for one video. The second must find no request left to answer.
                case S::Reward: service().RewardEarned().Invoke(UNIT, {}); break;
                case S::Closed: service().VideoClosed().Invoke(UNIT); break;
                case S::FailedToPlay: service().VideoFailedToPlay().Invoke(UNIT, "broken"); break;
                // Reaches the controller even when the failed load is not the video being shown. A
                // request that waits is answered with failed, and the reward and close that follow
                // add nothing.
                case S::LoadFailed: service().VideoLoadFailed().Invoke(UNIT, "no fill"); break;
                case S::Frame: Frames(1); break;
            }
        }
        // Checked before the break is closed below, so that the report of that close cannot change
        // the result of the case.
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(controller->IsWaiting());
        // The next case starts with a video waiting and no break up.
        if (engine::VideoBreak* shown = service().Break()) shown->Close();
        // Some cases have used up their video and others, such as those without a request, have
        // not. Asking here brings them to the same starting state.
        service().RequestVideo(UNIT, {});
        Frames(2);
        ASSERT_TRUE(service().HasVideo(UNIT));
    }
}

// The configured message keys put their texts on the world's toast before the request's own
// callback runs; without a key nothing is shown.
TEST_F(RewardedAdsControllerTest, TheMessageKeysToastTheirTextsBeforeTheCallback) {
    struct Case {
        const char* name;
        std::string msgSkipped;
        std::string msgError;
        bool failsToPlay;
        // The callback's name, a colon and the toast's text at the moment of the call. Nothing
        // follows the colon when no key is set.
        std::string call;
    };
    const Case cases[] = {
        {"skipped, with its key", "video_skipped", "video_failed", false, "skipped:Watch the video to the end to get the reward."},
        {"failed, with its key", "video_skipped", "video_failed", true, "failed:Video is not available. Try again later."},
        {"skipped, without its key", "", "video_failed", false, "skipped:"},
        {"failed, without its key", "video_skipped", "", true, "failed:"},
    };
    // The expected texts are the English ones, so the result must not depend on the machine's
    // language.
    engine::Device::SetLanguageOverride(engine::SystemLanguage::English);
    engine::RectTransform* node = engine::RectTransform::CreateNode("Toast");
    auto* toast = node->GetGameObject()->AddComponent<fidgo::CustomToast>();
    // The toast's parts are connected by hand, as the test builds its nodes in code.
    toast->canvasGroup = node->GetGameObject()->AddComponent<engine::CanvasGroup>();
    toast->text = engine::RectTransform::CreateNode("Message", node)->GetGameObject()->AddComponent<engine::Text>();
    StartUp({UNIT});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->_msgSkipped = c.msgSkipped;
        controller->_msgError = c.msgError;
        // Emptied so that a text left by the previous case cannot pass for this one's.
        toast->text->SetText("");
        calls.clear();
        // Builds a callback that reads the toast when it is called. If the message were set only
        // after the callback, the entry would be "failed:" with no text, so one string checks both
        // the message and the order.
        const auto noted = [this, toast](const char* call) {
            return [this, toast, call] { calls.push_back(std::string(call) + ":" + toast->text->GetText()); };
        };
        // No success callback is given, since none of these cases earns the reward.
        controller->ShowRewardedVideo(nullptr, noted("failed"), noted("skipped"));
        ASSERT_NE(service().Break(), nullptr);
        if (c.failsToPlay) service().VideoFailedToPlay().Invoke(UNIT, "broken");
        // In the failing cases the request is already answered by now, so this close must not add
        // a skipped entry.
        service().Break()->CloseButton()->Click();
        Frames(2);
        EXPECT_EQ(calls, Calls{c.call});
        // The next case shows this video, so the loop cannot go on without it.
        ASSERT_TRUE(service().HasVideo(UNIT));
    }
}

TEST_F(RewardedAdsControllerTest, AClosedVideoAsksForTheNextOneReadyForTheNextOffer) {
    StartUp({UNIT});
    // Nothing here asks the service for a video after StartUp(). The second and third offers work
    // only because closing a video makes the controller request another.
    for (int offer = 0; offer < 3; ++offer) {
        SCOPED_TRACE(offer);
        Request();
        ASSERT_NE(service().Break(), nullptr);
        service().Break()->CloseButton()->Click();
        // The close is reported and the next video asked for in this frame; the load ends in the
        // frame after.
        Frames(1);
        EXPECT_FALSE(service().HasVideo(UNIT)) << "asked for, not loaded yet";
        Frames(1);
        EXPECT_TRUE(service().HasVideo(UNIT));
    }
    EXPECT_EQ(calls, (Calls{"skipped", "skipped", "skipped"}));
}

// No video waiting: the service was never brought up, the ad unit list was empty, or the first
// video is still loading. The request fails at once, before ShowRewardedVideo returns.
TEST_F(RewardedAdsControllerTest, WithoutAWaitingVideoARequestFailsAtOnce) {
    struct Case {
        const char* name;
        bool startUp;
        std::vector<std::string> ids;
        // Frames to run after the service is initialised. A negative number means a single frame,
        // which is one too few for the first video to load.
        int frames;
    };
    const Case cases[] = {
        {"no service", false, {}, 5},
        {"no ad units", true, {}, 5},
        {"still loading", true, {UNIT}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        if (c.startUp) {
            Engine().BeginConstruction();
            engine::GameObject::Create("AdsController")->AddComponent<AdsController>()->_rewardIdAndroid = c.ids;
            Engine().EndConstruction();
            service().Initialize("app");
            Frames(c.frames < 0 ? 1 : c.frames);
        }
        // GetOrCreate() and not Instance(), because without a started service there may be no
        // controller yet.
        controller = RewardedAdsController::GetOrCreate();
        Request();
        // No frame has run since the request, so the answer must have come from within
        // ShowRewardedVideo().
        EXPECT_EQ(calls, (Calls{"failed"}));
        EXPECT_EQ(service().Break(), nullptr);
        // In the "still loading" case the video arrives during these frames; it must not be shown
        // for a request that has already failed.
        Frames(3);
        EXPECT_EQ(calls, (Calls{"failed"})) << "and nothing after";
        // A failed request opens no break, so the game's time has to go on at full speed.
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        // A fresh start for the next case.
        for (engine::Component* old : std::vector<engine::Component*>{AdsController::Instance(), controller,
                                                                      engine::RewardedVideos::Existing()}) {
            // Not every case creates all three; the one without a service has no AdsController.
            if (old != nullptr) engine::GameObject::Destroy(old->GetGameObject());
        }
        // Lets the destruction take effect, so that the next case does not meet the old instances.
        Frames(1);
    }
}

TEST_F(RewardedAdsControllerTest, ASecondControllerGoesAtOnceAndTheFirstOutlivesWorldLoads) {
    RewardedAdsController* first = RewardedAdsController::GetOrCreate();
    auto* second = engine::GameObject::Create("Another")->AddComponent<RewardedAdsController>();
    // The second controller removes itself in favour of the first, and is gone after this frame.
    // The pointer to it must not be used from here on.
    Frames(1);
    EXPECT_EQ(RewardedAdsController::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<RewardedAdsController>().size(), 1u);
    (void)second;
    // An empty world, so a controller found after the load can only have been carried over.
    Engine().RegisterWorld("other", [] {});
    Engine().LoadWorld("other");
    Frames(2);
    EXPECT_EQ(RewardedAdsController::Instance(), first);
    EXPECT_EQ(RewardedAdsController::GetOrCreate(), first);
}

}  // namespace
