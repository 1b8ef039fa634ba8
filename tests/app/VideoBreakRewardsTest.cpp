// The rewards a player earns by watching the video break, in the game's window through real
// input: an extra life after falling off the platform, and the win's tripled reward after a
// break closed too early has earned nothing.
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "WindowGameFixture.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/sdk/RewardedVideos.h"
#include "engine/sdk/VideoBreak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/core/GameManager.h"
#include "game/localization/DLocalizationManager.h"
#include "game/match/FidgoGame.h"
#include "game/match/LevelController.h"
#include "game/match/Location.h"
#include "game/match/SpawnController.h"
#include "game/profile/DataManager.h"
#include "game/ui/screens/ScreenExtraLife.h"
#include "game/ui/screens/ScreenFail.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/ScreenWin.h"
#include "game/ui/widgets/CustomToast.h"

namespace app_test {
namespace {

using fidgo::FidgoGame;

constexpr double BREAK_SECONDS_AT_MOST = 15;

engine::VideoBreak* Break() { return engine::RewardedVideos::Get().Break(); }

float TimeLeft() { return FidgoGame::Instance()->LevelController()->Timer()->GetTime(); }

fidgo::Character* Player() {
    auto characters = FidgoGame::Instance()->CharactersController()->Characters();
    return characters.front()->Transform()->GetGameObject()->GetComponent<fidgo::Character>();
}

class VideoBreakRewardsTest : public WindowGameFixture {
protected:
    void Play() {
        ASSERT_TRUE(AcceptConsentAndWaitForMenu());
        Click(*Screen<fidgo::ScreenMenu>()->_playButton);
        ASSERT_TRUE(RunUntil([] { return FidgoGame::Instance()->LevelController()->Timer() != nullptr; }, 5));
    }
    // Until the open break's countdown has run out; false when there is no break or it takes
    // far longer than it should.
    bool UntilTheRewardIsEarned() {
        return Break() != nullptr && RunUntil([] { return Break()->IsCountdownOver(); }, BREAK_SECONDS_AT_MOST);
    }
};

// Walking off the platform's edge ends the match; the extra-life offer's video break holds the
// level's clock, and the life it earns puts the player back on its spawn point with the clock
// going on from where it stood.
class ExtraLifeThroughVideoTest : public VideoBreakRewardsTest {
protected:
    int LevelSeconds() const override { return 40; }
    bool UsesAutopilot() const override { return false; }
};

TEST_F(ExtraLifeThroughVideoTest, AFallIsContinuedAfterTheVideoBreak) {
    ASSERT_NO_FATAL_FAILURE(Play());
    FidgoGame* game = FidgoGame::Instance();
    const glm::vec3 spawn = game->SpawnController()->CurrentLocation()->SpawnPointsTransform().front()->GetPosition();
    Key(SDL_SCANCODE_W, true);
    ASSERT_TRUE(RunUntil([game] { return game->LastOutcome().decided; }, 20)) << "walked off the edge";
    Key(SDL_SCANCODE_W, false);
    ASSERT_FALSE(game->LastOutcome().timerEnd);

    fidgo::ScreenExtraLife* offer = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            offer = Screen<fidgo::ScreenExtraLife>();
            return offer != nullptr && offer->IsShowed() && Reachable(*offer->_yesButton);
        },
        5));
    Click(*offer->_yesButton);
    ASSERT_NE(Break(), nullptr);
    const float stoodAt = TimeLeft();
    const std::string offerCount = offer->_timerText->GetText();
    Frames(30);
    Picture("video-break-extra-life");
    EXPECT_EQ(TimeLeft(), stoodAt) << "the level's clock stands still under the break";
    EXPECT_EQ(offer->_timerText->GetText(), offerCount) << "and so does the offer's";
    EXPECT_EQ(engine::SoundPlayer::Get().MasterVolume(), 0.0f);
    ASSERT_TRUE(UntilTheRewardIsEarned());
    Picture("video-break-extra-life-earned");
    Click(*Break()->ContinueButton());

    ASSERT_TRUE(RunUntil([offer] { return !offer->IsShowed(); }, 2));
    EXPECT_EQ(fidgo::GameManager::Instance()->CurrentStateGame(), fidgo::StateGameEnum::Game);
    EXPECT_FALSE(Screen<fidgo::ScreenFail>()->IsShowed());
    EXPECT_EQ(engine::SoundPlayer::Get().MasterVolume(), 1.0f);
    const glm::vec3 at = Player()->GetTransform()->GetPosition();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(spawn.x, spawn.z)), 1e-3f);
    EXPECT_NEAR(TimeLeft(), stoodAt, 0.5f) << "the clock carries on from where it stood";
    Frames(60);
    Picture("extra-life-continued");
    EXPECT_FALSE(game->IsEndGame());
    EXPECT_GT(Player()->GetTransform()->GetPosition().y, -0.5f) << "back on the platform";
    EXPECT_LT(TimeLeft(), stoodAt);
}

// The autopilot wins the short level alone.
class TripledRewardThroughVideoTest : public VideoBreakRewardsTest {};

TEST_F(TripledRewardThroughVideoTest, ABreakClosedEarlyEarnsNothingAndOneWatchedToTheEndTriplesTheReward) {
    ASSERT_NO_FATAL_FAILURE(Play());
    const auto money = fidgo::DataManager::Instance()->Money();
    const int reward = FidgoGame::Instance()->LevelController()->CurrentLevelData().Reward();
    fidgo::ScreenWin* win = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            win = Screen<fidgo::ScreenWin>();
            return win != nullptr && win->IsShowed() && Reachable(*win->_doubleRewardMoneyButton);
        },
        LevelSeconds() + 60));

    Click(*win->_doubleRewardMoneyButton);
    ASSERT_NE(Break(), nullptr);
    Frames(20);
    Click(*Break()->CloseButton());
    EXPECT_EQ(Break(), nullptr);
    const std::string skipped = fidgo::DLocalizationManager::Instance()->GetLocalText("video_skipped");
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto* toast = engine::FindObjectOfType<fidgo::CustomToast>();
            return toast != nullptr && toast->text->GetText() == skipped;
        },
        2));
    EXPECT_TRUE(win->IsShowed());
    EXPECT_EQ(fidgo::DataManager::Instance()->Money(), money);

    // The next video loads as the first closes: the button gives a second chance.
    ASSERT_TRUE(RunUntil([&] { return Reachable(*win->_doubleRewardMoneyButton); }, 3));
    Click(*win->_doubleRewardMoneyButton);
    ASSERT_TRUE(UntilTheRewardIsEarned());
    EXPECT_EQ(fidgo::DataManager::Instance()->Money(), money) << "paid as the break is left";
    Picture("video-break-tripled-reward");
    Click(*Break()->ContinueButton());
    ASSERT_TRUE(WaitForMenu());
    EXPECT_EQ(Screen<fidgo::ScreenMenu>()->_levelText->GetText(), "Level 2");
    EXPECT_EQ(fidgo::DataManager::Instance()->Money(), money + 3 * reward);
}

}  // namespace
}  // namespace app_test
