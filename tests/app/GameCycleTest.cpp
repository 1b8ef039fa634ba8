// A player's first level from launch to the next level's menu, in a hidden window (SDL's
// offscreen driver) and through real input only: mouse events at the buttons' places on the
// screen and typed text, pushed into the window's event queue. The level is a short one without
// bots (a copy of the game's data), so the autopilot wins it.
#include <gtest/gtest.h>

#include "WindowGameFixture.h"
#include "engine/device/Storage.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/match/FidgoGame.h"
#include "game/match/LevelController.h"
#include "game/profile/DefaultProfile.h"
#include "game/profile/SaveFile.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/ScreenWin.h"

namespace app_test {
namespace {

class GameCycleTest : public WindowGameFixture {};

TEST_F(GameCycleTest, AcceptNameYourselfWinCollectAndReachTheNextLevel) {
    // The consent window of a fresh installation, then the menu over the arena: name yourself,
    // then Play.
    ASSERT_TRUE(AcceptConsentAndWaitForMenu());
    fidgo::ScreenMenu* menu = Screen<fidgo::ScreenMenu>();
    EXPECT_EQ(menu->_levelText->GetText(), "Level 1");
    Click(*menu->_inputNickname);
    ASSERT_TRUE(menu->_inputNickname->IsFocused());
    Type("Tester");
    EXPECT_FALSE(menu->_inputNickname->IsFocused());
    EXPECT_EQ(menu->_inputNickname->GetText(), "Tester");
    Click(*menu->_playButton);
    ASSERT_TRUE(RunUntil([] { return fidgo::FidgoGame::Instance()->LevelController()->Timer() != nullptr; }, 5));
    const int reward = fidgo::FidgoGame::Instance()->LevelController()->CurrentLevelData().Reward();

    // The autopilot plays the short level alone and wins it.
    fidgo::ScreenWin* win = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            win = Screen<fidgo::ScreenWin>();
            return win != nullptr && win->IsShowed() && Reachable(*win->_nextLevelButton);
        },
        LevelSeconds() + 60))
        << "outcome decided " << fidgo::FidgoGame::Instance()->LastOutcome().decided << " won "
        << fidgo::FidgoGame::Instance()->LastOutcome().won << " timer "
        << (fidgo::FidgoGame::Instance()->LevelController()->Timer() ? fidgo::FidgoGame::Instance()->LevelController()->Timer()->GetTime() : -99)
        << " win shown " << (win && win->IsShowed()) << " alpha "
        << (win ? engine::CanvasGroup::AlphaOf(*win->_nextLevelButton->GetTransform()) : -1.0f);
    EXPECT_EQ(win->_titleText->GetText(), "Level 1 complete!");
    EXPECT_EQ(win->_addMoneyText->GetText(), std::to_string(reward));
    EXPECT_EQ(win->_doubleAddMoneyText->GetText(), std::to_string(3 * reward));
    Click(*win->_nextLevelButton);

    // Through the loading world to the next level's menu.
    ASSERT_TRUE(WaitForMenu());
    menu = Screen<fidgo::ScreenMenu>();
    EXPECT_EQ(menu->_levelText->GetText(), "Level 2");
    EXPECT_EQ(menu->_inputNickname->GetText(), "Tester");

    // What the save file holds.
    Frames(2);
    const auto text = engine::Storage::Read("MainProfile.json");
    ASSERT_TRUE(text.has_value());
    const auto saved = fidgo::SaveFile::Decode(*text, [](const std::string&, const std::string&) {});
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->PlayerData.NickName, "Tester");
    EXPECT_EQ(saved->PlayerData.IdLastLevel, 1);
    EXPECT_EQ(saved->PlayerData.Money, fidgo::DefaultProfile::Load()->profileData.PlayerData.Money + reward);
    EXPECT_EQ(Logs().CountContaining("not found!"), 0);
}

}  // namespace
}  // namespace app_test
