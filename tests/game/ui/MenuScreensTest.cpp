/*
 * Drives the progress bubbles, the menu, the settings, the money bar and the two loading screens
 * through a running engine and compares what they show with what is stored. The first test builds
 * its own bare engine; the others run on the shared fixture, where a test prepares the player
 * data, shows a screen, lets frames or seconds pass, then acts on its widgets. Order matters in
 * these steps: data set before a screen is shown tests what it reads, and data changed afterwards
 * tests how it follows. Lit() ties the bubble rule checked first to both loading screens.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/Preferences.h"
#include "engine/device/Storage.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/match/OwnerPatternPreference.h"
#include "game/ui/framework/StringParser.h"
#include "game/ui/screens/ProgressBubbles.h"
#include "game/ui/screens/ScreenFakeLoading.h"
#include "game/ui/screens/ScreenLoadingScene.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/ScreenSetting.h"
#include "game/ui/screens/ScreenTop.h"

namespace game_ui_test {
namespace {

using fidgo::ScreenMenu;
using fidgo::ScreenSetting;

// Counts the bubbles whose own object is active, since a bubble is lit by switching its object on
// rather than by its colour.
int Lit(const std::vector<engine::Ref<engine::Image>>& bubbles) {
    int lit = 0;
    for (const auto& bubble : bubbles) lit += bubble->GetGameObject()->IsActiveSelf() ? 1 : 0;
    return lit;
}

TEST(ProgressBubblesTest, BubbleIOfNLightsAtIOverNPlusOne) {
    struct Case {
        int bubbles;
        float value;
        int lit;
    };
    const Case cases[] = {{4, 0.0f, 0}, {4, 0.19f, 0}, {4, 0.2f, 1}, {4, 0.25f, 1}, {4, 0.4f, 2},
                          {4, 0.79f, 3}, {4, 0.8f, 4}, {4, 1.0f, 4}, {3, 0.5f, 2}, {1, 0.5f, 1}};
    // There is no fixture behind this test, so it needs an engine and a loaded, empty world of its
    // own before it creates nodes.
    engine::Engine engine;
    engine.RegisterWorld("test", [] {});
    engine.LoadWorldNow("test");
    for (const Case& c : cases) {
        std::vector<engine::Ref<engine::Image>> bubbles;
        for (int i = 0; i < c.bubbles; ++i) {
            bubbles.emplace_back(engine::RectTransform::CreateNode("Bubble")->GetGameObject()->AddComponent<engine::Image>());
        }
        fidgo::ProgressBubbles::ChangeVisualLoad(bubbles, c.value);
        EXPECT_EQ(Lit(bubbles), c.lit) << c.bubbles << " bubbles at " << c.value;
    }
}

class MenuScreensTest : public ScreensFixture {
protected:
    // Types into the menu's nickname field as a player does: tap, type, Enter.
    void Type(const std::string& text) {
        // The old text is cleared without a notification, so the clearing itself doesn't count as
        // an edit. The new text then goes in through InsertText, where the field's length limit
        // applies, and Enter finishes the edit. An empty text thus stands for a player who clears
        // the field and confirms.
        engine::InputField& field = *Screen<ScreenMenu>()->_inputNickname;
        field.ActivateInputField();
        field.SetTextWithoutNotify("");
        field.InsertText(text);
        field.ProcessKey(engine::UIKey::Enter);
    }
    std::string Placeholder() {
        // The cast is unchecked: it relies on the placeholder of this field being a plain Text.
        return static_cast<engine::Text*>(Screen<ScreenMenu>()->_inputNickname->placeholder.Get())->GetText();
    }
};

TEST_F(MenuScreensTest, NicknameRules) {
    struct Case {
        const char* name;
        std::string stored;
        std::string typed;
        std::string storedAfter;
        std::string fieldAfter;
    };
    // The row that uses this types 21 characters, and both the stored name and the field must stop
    // at these first 16.
    const std::string sixteen = "Abcdefghijklmnop";
    const Case cases[] = {
        {"a first nickname", "", "Ann", "Ann", "Ann"},
        {"a new one replaces it", "Ann", "Bob", "Bob", "Bob"},
        {"stored as typed", "Ann", "  Bo b ", "  Bo b ", "  Bo b "},
        {"cleared keeps the stored one", "Ann", "", "Ann", "Ann"},
        {"cleared with none stored shows the placeholder", "", "", "", ""},
        {"the field's own limit", "", sixteen + "qrstu", sixteen, sixteen},
        {"kept literally", "", "<b>&amp;", "<b>&amp;", "<b>&amp;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so each sets its starting name anew, and does so before the
        // menu is shown because the field takes its text on showing.
        data->SetNewNickName(c.stored);
        ScreenMenu* menu = Show<ScreenMenu>();
        Frames(1);
        EXPECT_EQ(menu->_inputNickname->GetText(), c.stored);
        Type(c.typed);
        EXPECT_EQ(data->PlayerData().NickName, c.storedAfter);
        EXPECT_EQ(menu->_inputNickname->GetText(), c.fieldAfter);
        EXPECT_EQ(Placeholder(), Text("nickname_placeholder"));
    }
    // What was stored reaches the save file.
    Seconds(1.5f);
    // Only the presence of the file is checked, not its content. The wait before it leaves time
    // for a save that is not written in the same frame as the edit.
    EXPECT_NE(engine::Storage::Read("MainProfile.json"), std::nullopt);
}

TEST_F(MenuScreensTest, TheMenuShowsTheLevelAboutToBePlayedAndPlayWorksOnlyWhileShown) {
    // The stored id counts from 0 and the label from 1, so id 6 reads "Level 7".
    data->SetIdLevel(6);
    ScreenMenu* menu = Show<ScreenMenu>();
    Frames(1);
    EXPECT_EQ(menu->_levelText->GetText(), "Level 7");
    menu->_playButton->Click();
    // The click ends the shown state at once, although the fade is still running. The second click
    // comes in that gap and must be ignored, which the unchanged sound count proves.
    EXPECT_FALSE(menu->IsShowed());
    EXPECT_EQ(Played("button_click"), 1);
    menu->_playButton->Click();  // during its fade
    EXPECT_EQ(Played("button_click"), 1);

    menu = Show<ScreenMenu>();
    // Half a second outlasts the appear effect, so the settings button is pressed on a settled
    // menu.
    Seconds(0.5f);
    menu->_settingButton->Click();
    Frames(1);
    EXPECT_TRUE(Screen<ScreenSetting>()->IsShowed());
}

TEST_F(MenuScreensTest, TheSwitchesShowTheStoredSettingsAndSaveEachFlip) {
    data->SetSoundValue(0.5f, false);
    data->SetMusicValue(0.0f, false);
    data->SetVibrationValue(true, false);
    // The explicit save makes the file match these settings, so the copy read next is a true
    // baseline for "nothing was written" and later for "something was written".
    data->Save();
    const auto saved = engine::Storage::Read("MainProfile.json");
    ScreenSetting* settings = Show<ScreenSetting>();
    Frames(1);
    EXPECT_TRUE(settings->_soundToggle->IsOn()) << "any volume above 0 shows on";
    EXPECT_FALSE(settings->_musicToggle->IsOn());
    EXPECT_TRUE(settings->_vibrationToggle->IsOn());
    EXPECT_FALSE(settings->_patternsToggle->IsOn()) << "the owners' patterns show only where colours repeat until asked";
    // A switch knows only on and off, so a half volume is where showing the screen could do harm:
    // writing the switch's state back would turn 0.5 into 1.
    EXPECT_FLOAT_EQ(data->SoundValue(), 0.5f) << "showing changes nothing stored";
    EXPECT_EQ(engine::Storage::Read("MainProfile.json"), saved);

    // A flip writes a full value: music goes from 0 to 1, and sound from 0.5 to 0, not to some
    // remembered level.
    settings->_musicToggle->OnPointerClick({});
    EXPECT_FLOAT_EQ(data->MusicValue(), 1.0f);
    settings->_soundToggle->OnPointerClick({});
    EXPECT_FLOAT_EQ(data->SoundValue(), 0.0f);
    settings->_vibrationToggle->OnPointerClick({});
    EXPECT_FALSE(data->Vibration());
    settings->_patternsToggle->OnPointerClick({});
    EXPECT_TRUE(fidgo::OwnerPatternPreference::IsAlwaysOn());
    // Reading the preferences again from their file drops whatever was held only in memory, so the
    // second check passes only if the flip was written out.
    engine::Preferences::Reload();
    EXPECT_TRUE(fidgo::OwnerPatternPreference::IsAlwaysOn()) << "kept in the preference file";
    // Four flips give four sounds, which also shows that setting the switches on opening made
    // none.
    EXPECT_EQ(Played("toggle"), 4);
    // No frame has run since the flips, so the changed file can only come from a save made within
    // the clicks themselves.
    EXPECT_NE(engine::Storage::Read("MainProfile.json"), saved) << "saved at once";

    settings->_closeButton->Click();
    EXPECT_FALSE(settings->IsShowed());
    settings = Show<ScreenSetting>();
    Frames(1);
    EXPECT_TRUE(settings->_patternsToggle->IsOn()) << "shown again, the switch shows the kept choice";
}

TEST_F(MenuScreensTest, TheTopBarCountsTowardEveryChangeOfTheMoney) {
    fidgo::ScreenTop* top = Show<fidgo::ScreenTop>();
    Frames(1);
    const engine::Text& label = *top->_moneyViewer.moneyText;
    // The first showing displays the full amount straight away; counting starts only with later
    // changes.
    EXPECT_EQ(label.GetText(), fidgo::StringParser::GetShortMoneyFormat(data->Money()));
    data->SetMoney(0);
    Frames(1);
    data->AddMoney(1500);
    EXPECT_EQ(Played("coin"), 1);
    Frames(1);
    // Each frame closes a fifth of the remaining gap: 1500 / 5 = 300, then 300 + 1200 / 5 = 540.
    // After another second the rest is too small to show, and the short format gives 1.50K.
    EXPECT_EQ(label.GetText(), "300");
    Frames(1);
    EXPECT_EQ(label.GetText(), "540");
    Seconds(1.0f);
    EXPECT_EQ(label.GetText(), "1.50K");
}

TEST_F(MenuScreensTest, TheFakeLoadFillsItsBubblesOverItsTimeThenHidesAMomentAfterItsEnd) {
    auto* loading = Screen<fidgo::ScreenFakeLoading>();
    // The lit counts below hold only for four bubbles, with thresholds at 0.2, 0.4, 0.6 and 0.8,
    // so the test stops here if the number differs.
    ASSERT_EQ(loading->_bubbleItems.size(), 4u);
    int starts = 0, ends = 0;
    double endedAt = 0;
    // The load runs for 2 seconds and its bar starts at 0.25, which already lights the first
    // bubble. The start callback runs inside Init; the end callback notes its time so the delay
    // before hiding can be measured from it.
    loading->Init(2.0f, 0.25f, [&] { ++starts; }, [&] {
        ++ends;
        endedAt = engine::Time::RealtimeAsDouble();
    });
    EXPECT_TRUE(loading->IsShowed());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Lit(loading->_bubbleItems), 1);
    Seconds(1.0f);
    EXPECT_EQ(Lit(loading->_bubbleItems), 3);  // 0.25 + 0.75 / 2 = 0.625
    EXPECT_EQ(ends, 0);
    // This brings the total to 2.05 s, just past the end but still inside the short moment for
    // which the full bar stays up.
    Seconds(1.05f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Lit(loading->_bubbleItems), 4);
    EXPECT_TRUE(loading->IsShowed());
    while (loading->IsShowed() && engine::Time::RealtimeAsDouble() - endedAt < 1.0) Frames(1);
    // The hide is due 0.1 s after the end callback, with a tolerance of one and a half frames
    // because time is sampled once per frame. The loop above gives up after a second, so a screen
    // that never hides fails here instead of hanging the test.
    EXPECT_NEAR(engine::Time::RealtimeAsDouble() - endedAt, 0.1, 1.5 / 60.0);
}

TEST_F(MenuScreensTest, TheLoadingWorldGivesTheMenuBackAndLoadsTheArena) {
    int arenaBuilt = 0;
    // A counting builder stands in for the arena, so the test sees that the world was loaded, and
    // how often, without building a match.
    Engine().RegisterWorld("game_universal", [&] { ++arenaBuilt; });
    auto* scene = engine::RectTransform::CreateNode("Loading")->GetGameObject()->AddComponent<fidgo::ScreenLoadingScene>();
    for (int i = 0; i < 4; ++i) {
        scene->_bubbleItems.emplace_back(engine::RectTransform::CreateNode("Bubble", scene->GetTransform())
                                             ->GetGameObject()
                                             ->AddComponent<engine::Image>());
    }
    // Starting from Pause makes the Menu state seen below the loading screen's own doing.
    fidgo::GameManager::Instance()->SetStateGame(fidgo::StateGameEnum::Pause);
    Frames(3);
    EXPECT_EQ(fidgo::GameManager::Instance()->CurrentStateGame(), fidgo::StateGameEnum::Menu);
    // The bubbles are read only while the arena has not been built, because a world load can take
    // the loading scene's objects with it. At 0.4 the second threshold of four is just reached,
    // hence two.
    if (arenaBuilt == 0) {
        EXPECT_EQ(Lit(scene->_bubbleItems), 2) << "0.4 shown after the second frame";
    }
    // The load may take a varying number of frames, so this waits for up to 30 and stops at the
    // first build.
    for (int i = 0; i < 30 && arenaBuilt == 0; ++i) Frames(1);
    EXPECT_EQ(arenaBuilt, 1);
}

}  // namespace
}  // namespace game_ui_test
