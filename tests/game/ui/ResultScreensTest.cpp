/*
 * Checks what the player gets when a match ends: the win with its reward, the fail with its place,
 * and the two offers to continue. The fixture adds a scripted video provider and a toast, so a
 * test decides when a video succeeds, fails or is skipped and reads the message that follows.
 * Screens are given their values before they are shown, and buttons become pressable only as the
 * appear sequence reaches them, which is why the tests wait set times before clicking. The offer
 * tests run once per offer type through a common base, counting the outcome callbacks to prove
 * that just one of them fires.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/services/LevelAnalytics.h"
#include "game/ui/screens/ScreenExtraLife.h"
#include "game/ui/screens/ScreenExtraTime.h"
#include "game/ui/screens/ScreenFail.h"
#include "game/ui/screens/ScreenWin.h"
#include "game/ui/widgets/CustomToast.h"

namespace game_ui_test {
namespace {

using fidgo::ScreenExtraLife;
using fidgo::ScreenExtraOffer;
using fidgo::ScreenExtraTime;
using fidgo::ScreenFail;
using fidgo::ScreenWin;

std::string TextOf(const engine::Ref<engine::Text>& label) { return label ? label->GetText() : "<none>"; }

class ResultScreensTest : public ScreensFixture {
protected:
    // Builds the provider and the toast by hand, including the toast's canvas group and message
    // label, which the tests read through toast->text.
    void BeforeScreens() override {
        ads = engine::GameObject::Create("Ads")->AddComponent<ScriptedAds>();
        engine::RectTransform* toastNode = engine::RectTransform::CreateNode("Toast");
        toast = toastNode->GetGameObject()->AddComponent<fidgo::CustomToast>();
        toast->canvasGroup = toastNode->GetGameObject()->AddComponent<engine::CanvasGroup>();
        toast->text = engine::RectTransform::CreateNode("Message", toastNode)->GetGameObject()->AddComponent<engine::Text>();
    }
    // The video provider that never has a video, as the game ships without one.
    void WithoutVideos() { engine::GameObject::Destroy(ads->GetGameObject()); Frames(1); }

    // Points at a component of the Ads object, so it must not be used once WithoutVideos() has
    // destroyed that object.
    ScriptedAds* ads = nullptr;
    fidgo::CustomToast* toast = nullptr;
};

TEST_F(ResultScreensTest, TheWinShowsTheRewardThenCountsTheLevelAndOffersItTripled) {
    // Asking for the instance before the win is shown has the analytics in place when the level
    // completes, so its log line can be counted.
    fidgo::LevelAnalytics::Instance();
    data->SetIdLevel(4);
    ScreenWin* win = Screen<ScreenWin>();
    // Init alone fills the labels, before the screen is shown. The second label holds three times
    // the reward, 3 * 50 = 150, whatever its field name says.
    win->Init(50);
    EXPECT_EQ(TextOf(win->_addMoneyText), "50");
    EXPECT_EQ(TextOf(win->_doubleAddMoneyText), "150");
    EXPECT_EQ(TextOf(win->_titleText), "Level 5 complete!");

    controller->ShowScreen(win, false);
    EXPECT_FALSE(Pressable(win->_doubleRewardMoneyButton.Get()));
    EXPECT_FALSE(Pressable(win->_nextLevelButton.Get()));
    // The win takes effect with the first frame after showing: level id 4 makes 5 the last level,
    // and the log and the sound come once.
    Frames(1);
    EXPECT_EQ(data->LastLevel(), 5) << "shown, the level counts as won";
    EXPECT_EQ(Logs().Count("CompleteLevel_5"), 1);
    EXPECT_EQ(Played("win"), 1);

    // Title, then reward, then the tripled offer, then the collect button two seconds later.
    Seconds(0.7f + 0.5f);
    EXPECT_TRUE(Pressable(win->_doubleRewardMoneyButton.Get()));
    EXPECT_FALSE(Pressable(win->_nextLevelButton.Get()));
    // The title must rest exactly on its shown position, not near it, so the movement has to end
    // on its target.
    EXPECT_EQ(win->_titleAppearObject->GetTransform()->GetGameObject()->GetComponent<engine::RectTransform>()->anchoredPosition,
              win->_titleAppearObject->_showLocalPosition);
    Seconds(2.0f);
    EXPECT_TRUE(Pressable(win->_nextLevelButton.Get()));

    const std::int64_t money = data->Money();
    // Two clicks without a frame between them are the tightest double press; the reward of 50 must
    // be added once.
    win->_nextLevelButton->Click();
    win->_nextLevelButton->Click();
    EXPECT_EQ(data->Money(), money + 50) << "paid once";
}

TEST_F(ResultScreensTest, AWatchedVideoPaysThreeTimesOnceAndAFailedOrSkippedOneSaysSoAndWaits) {
    ScreenWin* win = Screen<ScreenWin>();
    win->Init(50);
    Show<ScreenWin>();
    // Both buttons are up by then: the offer after about 1.2 s and the collect button two seconds
    // later.
    Seconds(3.5f);
    const std::int64_t money = data->Money();

    win->_doubleRewardMoneyButton->Click();
    ASSERT_EQ(ads->requests, 1);
    // Neither outcome may pay or close the screen. Each only puts its message in the toast and
    // leaves both buttons usable for another try.
    ads->skipped();
    EXPECT_EQ(toast->text->GetText(), Text("video_skipped"));
    ads->failed();
    EXPECT_EQ(toast->text->GetText(), Text("video_failed"));
    EXPECT_EQ(data->Money(), money);
    EXPECT_TRUE(Pressable(win->_nextLevelButton.Get()) && Pressable(win->_doubleRewardMoneyButton.Get()));

    // After the repeated success and a click on the collect button the gain must still be 150: not
    // 300 from paying the video twice, nor 200 from adding the plain reward.
    win->_doubleRewardMoneyButton->Click();
    ads->success();
    ads->success();  // a second report of the same video
    win->_nextLevelButton->Click();
    EXPECT_EQ(data->Money(), money + 150);
}

TEST_F(ResultScreensTest, WithoutAVideoTheTripleRewardFailsAtOnce) {
    WithoutVideos();
    ScreenWin* win = Screen<ScreenWin>();
    win->Init(60);
    Show<ScreenWin>();
    // Enough for the tripled offer to appear, though not for the collect button, which this test
    // doesn't need.
    Seconds(1.5f);
    const auto money = data->Money();
    win->_doubleRewardMoneyButton->Click();
    // Read before another frame runs, so with no provider the failure has to be reported within
    // the click itself.
    EXPECT_EQ(toast->text->GetText(), Text("video_failed"));
    Frames(2);
    EXPECT_TRUE(win->IsShowed());
    EXPECT_EQ(data->Money(), money);
}

TEST_F(ResultScreensTest, TheFailShowsThePlaceWithItsSuffixThenTheRestart) {
    struct Case {
        int place;
        const char* suffixKey;
    };
    // Places 1 to 3 have a suffix of their own; 4, 6 and 29 share one key.
    const Case cases[] = {{1, "n_1"}, {2, "n_2"}, {3, "n_3"}, {4, "n_4"}, {6, "n_4"}, {29, "n_4"}};
    ScreenFail* fail = Screen<ScreenFail>();
    for (const Case& c : cases) {
        fail->Init(c.place);
        EXPECT_EQ(TextOf(fail->_placeText), std::to_string(c.place));
        EXPECT_EQ(TextOf(fail->_stText), Text(c.suffixKey)) << c.place;
        EXPECT_EQ(ScreenFail::SuffixKey(c.place), c.suffixKey);
    }
    // The loop compares the label with the same text lookup, so it would not notice a wrong text.
    // This pins one suffix to its actual letters.
    EXPECT_EQ(Text("n_3"), "rd");
    EXPECT_EQ(TextOf(fail->_titleText), "Level 1 failed");

    Show<ScreenFail>();
    EXPECT_FALSE(Pressable(fail->_restartButton.Get()));
    Frames(1);
    EXPECT_EQ(Played("fail"), 1);
    // The steps of the fail sequence add up to 1.3 s, after which the restart button must be
    // usable.
    Seconds(0.5f + 0.15f + 0.1f + 0.55f);
    EXPECT_TRUE(Pressable(fail->_restartButton.Get()));
    EXPECT_EQ(data->LastLevel(), 0) << "a failure never moves the level";
}

// Both offers behave alike.
class OfferTest : public ResultScreensTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter picks the offer, true for extra time and false for extra life. Both are
    // handled through their common base, so the tests below never depend on the type.
    ScreenExtraOffer* Offer() {
        if (GetParam()) return Screen<ScreenExtraTime>();
        return Screen<ScreenExtraLife>();
    }
    // Shows the offer with callbacks that count, as the match controller sets them.
    ScreenExtraOffer* ShowOffer() {
        ScreenExtraOffer* offer = Offer();
        // The callbacks are set before the screen is shown. The fail one also opens the fail
        // screen, and the counters add up over a test, so a second offer in the same test
        // continues from the first one's count.
        offer->OnFail = [this] {
            ++fails;
            controller->ShowScreen<ScreenFail>(false);
        };
        offer->OnSuccessWatch = [this] { ++successes; };
        controller->ShowScreen(offer, false);
        return offer;
    }
    // An id of -1 means that the offer has no tick sound, so the player is asked only about a real
    // id.
    bool Ticking(const ScreenExtraOffer& offer) const { return offer.TickSoundId() != -1 && sounds->IsPlaying(offer.TickSoundId()); }
    bool DeclineShown(ScreenExtraOffer& offer) const { return offer._noButton->GetGameObject()->IsActiveSelf(); }

    int fails = 0, successes = 0;
};

TEST_P(OfferTest, TheCountdownRunsFiveSecondsUnderATickThenTheOfferFails) {
    ScreenExtraOffer* offer = ShowOffer();
    EXPECT_FALSE(DeclineShown(*offer));
    Frames(1);
    std::vector<std::string> labels{offer->_timerText->GetText()};
    EXPECT_TRUE(Ticking(*offer));
    // One label is taken per second, after the "5" of the first frame. When second is 1, two full
    // seconds have passed, which is when the decline button must be there.
    for (int second = 0; second < 5; ++second) {
        Seconds(1.0f);
        labels.push_back(offer->_timerText->GetText());
        if (second == 1) {
            EXPECT_TRUE(DeclineShown(*offer)) << "the decline shows after two seconds";
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    // The "0" is seen before the offer fails: the callback comes within the next two frames, not
    // together with the label.
    EXPECT_EQ(fails, 0);
    Frames(2);
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(offer->IsShowed());
    EXPECT_TRUE(Screen<ScreenFail>()->IsShowed());
    EXPECT_FALSE(Ticking(*offer));
    EXPECT_EQ(successes, 0);
}

TEST_P(OfferTest, DecliningStopsTheCountdownForGood) {
    ScreenExtraOffer* offer = ShowOffer();
    Seconds(3.0f);
    ASSERT_TRUE(DeclineShown(*offer));
    offer->_noButton->Click();
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(offer->IsShowed());
    EXPECT_FALSE(DeclineShown(*offer));
    EXPECT_FALSE(Ticking(*offer));
    EXPECT_TRUE(Screen<ScreenFail>()->IsShowed());
    // Declined at 3 s, the countdown would have ended 2 s later. Waiting 5 s goes well past that
    // point, so a timer left running would show as a second fail.
    Seconds(5.0f);
    EXPECT_EQ(fails, 1) << "the countdown does not fire later";
}

TEST_P(OfferTest, AVideoWatchedJustBeforeTheEndContinuesAndNoFailFollows) {
    ScreenExtraOffer* offer = ShowOffer();
    Seconds(0.5f);
    offer->_yesButton->Click();
    ASSERT_EQ(ads->requests, 1);
    // 0.5 + 4.4 = 4.9 s have passed, so a tenth of a second is left and the label, rounding up,
    // still reads "1".
    Seconds(4.4f);  // the countdown keeps running while the video plays
    EXPECT_EQ(offer->_timerText->GetText(), "1");
    ads->success();
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(offer->IsShowed());
    EXPECT_FALSE(Ticking(*offer));
    EXPECT_EQ(Played("rebirth"), 1);
    // The original end passes during this wait, so a countdown that outlived the success would
    // raise the fail count.
    Seconds(2.0f);
    EXPECT_EQ(fails, 0);
    EXPECT_FALSE(Screen<ScreenFail>()->IsShowed());
}

TEST_P(OfferTest, ASkippedOrFailedVideoEndsTheOfferAsADecline) {
    ScreenExtraOffer* offer = ShowOffer();
    Frames(1);
    offer->_yesButton->Click();
    ads->skipped();
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(offer->IsShowed());

    // The same offer is shown again, now with no provider at all. The counter still holds the
    // first fail, so the expected total is 2.
    WithoutVideos();
    ShowOffer();
    Frames(1);
    offer->_yesButton->Click();
    Frames(2);
    EXPECT_EQ(fails, 2);
    EXPECT_TRUE(Screen<ScreenFail>()->IsShowed());
}

// Bool() yields false and true, and the names given here follow the same choice as Offer().
INSTANTIATE_TEST_SUITE_P(Offers, OfferTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ExtraTime" : "ExtraLife"; });

TEST_F(ResultScreensTest, TheExtraTimeOfferNamesItsSeconds) {
    EXPECT_EQ(TextOf(Screen<ScreenExtraTime>()->_addTimeText), "+15 s");
}

}  // namespace
}  // namespace game_ui_test
