/*
 * Writes a save file before the game launches, then runs frames until the first menu offers Play
 * and reads the stored values back from the widgets and the level controller. The write sits in
 * the fixture's hook before launch, so the test body only has to wait and compare.
 */
#include <string>

#include <gtest/gtest.h>

#include "HostFixture.h"
#include "app/MatchFlow.h"
#include "engine/device/Storage.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/match/FidgoGame.h"
#include "game/match/LevelController.h"
#include "game/profile/DefaultProfile.h"
#include "game/profile/SaveFile.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/ScreenTop.h"

namespace app_test {
namespace {

// A player coming back: the save file holds a nickname, money and a later level.
class ReturningPlayerTest : public HostFixture {
protected:
    void BeforeLaunch() override {
        // Starting from the default profile gives every field not set here its normal value.
        fidgo::GameData data = fidgo::DefaultProfile::Load()->profileData;
        data.PlayerData.Money = 1234;
        data.PlayerData.IdLastLevel = 2;
        data.PlayerData.NickName = "Mira";
        ASSERT_TRUE(engine::Storage::Write("MainProfile.json", fidgo::SaveFile::Encode(data)));
    }
};

TEST_F(ReturningPlayerTest, TheFirstMenuShowsWhatTheSaveFileHolds) {
    ASSERT_TRUE(RunUntil([] { return fidgo_app::MatchFlow::Next().type == fidgo_app::MatchFlow::StepType::Play; }, 600));
    fidgo::GUIController* screens = fidgo::GUIController::Instance();
    // Money is shown in thousands with two decimals: 1234 / 1000 = 1.234, shown as 1.23K.
    EXPECT_EQ(screens->FoundScreen<fidgo::ScreenTop>()->_moneyViewer.MoneyText()->GetText(), "1.23K");
    const fidgo::ScreenMenu* menu = screens->FoundScreen<fidgo::ScreenMenu>();
    EXPECT_EQ(menu->_inputNickname->GetText(), "Mira");
    // The stored level counts from zero, so index 2 reads as level 3.
    EXPECT_EQ(menu->_levelText->GetText(), "Level 3");
    EXPECT_EQ(fidgo::FidgoGame::Instance()->LevelController()->CurrentLevelIndex(), 2);
    EXPECT_EQ(fidgo::FidgoGame::Instance()->LevelController()->ScoreLevels().front().Name(), "Mira");
}

}  // namespace
}  // namespace app_test
