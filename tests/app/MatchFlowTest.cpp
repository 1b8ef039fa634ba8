/*
 * Plays the match rules through the running game: setup behind the menu, a win when the timer
 * ends, and a fall with its extra life offer. Each test launches to the menu, calls Play directly
 * and steps frames until an outcome is decided. Situations are forced by deactivating bots or
 * moving the player, so the results do not depend on how a match happens to go. Screens needed by
 * a test are added by hand to the GUI controller's list.
 */
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/core/GameManager.h"
#include "game/match/FidgoGame.h"
#include "game/match/LevelController.h"
#include "game/match/Location.h"
#include "game/match/SpawnController.h"
#include "game/profile/DataManager.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/ScreenExtraLife.h"
#include "game/ui/screens/ScreenFail.h"

namespace app_test {
namespace {

using fidgo::FidgoGame;
using fidgo::StateGameEnum;

// Index 0 is the player and the bots follow from 1. The index is not checked, so the match must
// already be set up with enough characters.
fidgo::Character* CharacterAt(int index) {
    auto characters = FidgoGame::Instance()->CharactersController()->Characters();
    return characters[static_cast<std::size_t>(index)]->Transform()->GetGameObject()->GetComponent<fidgo::Character>();
}

// Builds a screen on a new node and registers it with the GUI controller. The node is deactivated
// first, so the screen starts hidden and a later IsShowed reflects what the game did.
template <class T>
T* AddScreen(const char* name) {
    engine::RectTransform* node = engine::RectTransform::CreateNode(name);
    auto* screen = node->GetGameObject()->AddComponent<T>();
    node->GetGameObject()->SetActive(false);
    fidgo::GUIController::Instance()->screens.emplace_back(screen);
    return screen;
}

class MatchFlowTest : public HostFixture {};

TEST_F(MatchFlowTest, TheMatchIsSetUpBehindTheMenuAndOnlyPlayStartsIt) {
    LaunchToMenu();
    FidgoGame* game = FidgoGame::Instance();
    const int bots = static_cast<int>(game->LevelController()->CurrentLevelData().AiConfigs().size());
    // The player is counted along with the bots: a level with three bot configs has four
    // characters and four score records.
    EXPECT_EQ(game->CharactersController()->Characters().size(), static_cast<std::size_t>(bots + 1));
    EXPECT_EQ(game->LevelController()->ScoreLevels().size(), static_cast<std::size_t>(bots + 1));
    EXPECT_EQ(CharacterAt(1)->GetGameObject()->GetName(), "BOT_1");
    Frames(120);
    EXPECT_EQ(game->LevelController()->Timer(), nullptr);  // no count-down before Play
    game->Play();
    EXPECT_EQ(fidgo::GameManager::Instance()->CurrentStateGame(), StateGameEnum::Game);
    ASSERT_NE(game->LevelController()->Timer(), nullptr);
    Frames(60);
    // Sixty frames are about one second; asking for only 0.9 leaves room for rounding. With a 30
    // second level the timer must be below 29.1.
    EXPECT_LT(game->LevelController()->Timer()->GetTime(), game->LevelController()->CurrentLevelData().TimeLevel() - 0.9f);
}

TEST_F(MatchFlowTest, ATimerEndWithThePlayerFirstIsAWin) {
    LaunchToMenu();
    FidgoGame* game = FidgoGame::Instance();
    // Alone on the platform, the player is first whatever the scores.
    const auto characters = game->CharactersController()->Characters();
    // Starts at 1 to leave the player active.
    for (std::size_t i = 1; i < characters.size(); ++i) characters[i]->Transform()->GetGameObject()->SetActive(false);
    const int money = static_cast<int>(fidgo::DataManager::Instance()->Money());
    game->Play();
    // The level's length plus two spare seconds at 60 frames each: 30 seconds gives 1920 frames.
    const int frames = (game->LevelController()->CurrentLevelData().TimeLevel() + 2) * 60;
    ASSERT_TRUE(RunUntil([game] { return game->LastOutcome().decided; }, frames));
    EXPECT_TRUE(game->LastOutcome().won);
    EXPECT_TRUE(game->LastOutcome().timerEnd);
    EXPECT_EQ(game->LastOutcome().place, 1);
    EXPECT_EQ(fidgo::GameManager::Instance()->CurrentStateGame(), StateGameEnum::Pause);
    EXPECT_EQ(CharacterAt(0)->CurrentCharacterState(), fidgo::Character::State::Win);
    EXPECT_EQ(fidgo::DataManager::Instance()->Money(), money);  // paid by the win screen, not here
}

TEST_F(MatchFlowTest, AFallFailsThroughTheExtraLifeOfferOnceThenToTheFailScreen) {
    LaunchToMenu();
    FidgoGame* game = FidgoGame::Instance();
    // Both screens must be registered before the fall, as the game chooses between them when the
    // outcome is decided.
    auto* offer = AddScreen<fidgo::ScreenExtraLife>("ExtraLife");
    auto* fail = AddScreen<fidgo::ScreenFail>("Fail");
    game->Play();
    Frames(30);
    fidgo::Character* player = CharacterAt(0);
    // Read before the fall, to compare with the place where the player is revived.
    const glm::vec3 spawn = game->SpawnController()->CurrentLocation()->SpawnPointsTransform().front()->GetPosition();

    // Puts the player below the platform, which must be noticed within ten frames.
    player->GetTransform()->SetPosition({0, -3, 0});
    ASSERT_TRUE(RunUntil([game] { return game->LastOutcome().decided; }, 10));
    EXPECT_FALSE(game->LastOutcome().won);
    EXPECT_FALSE(game->LastOutcome().timerEnd);
    EXPECT_TRUE(offer->IsShowed());
    EXPECT_FALSE(fail->IsShowed());
    // The fail screen already has the place while the offer is still in front of it.
    EXPECT_EQ(fail->Place(), game->LastOutcome().place);
    ASSERT_TRUE(offer->OnSuccessWatch);

    offer->OnSuccessWatch();  // a rewarded video watched to the end
    EXPECT_EQ(fidgo::GameManager::Instance()->CurrentStateGame(), StateGameEnum::Game);
    EXPECT_EQ(player->CurrentCharacterState(), fidgo::Character::State::None);
    EXPECT_NEAR(player->GetTransform()->GetPosition().x, spawn.x, 1e-3f);
    // Only x and z are compared, so the height at which the player comes back is left open.
    EXPECT_NEAR(player->GetTransform()->GetPosition().z, spawn.z, 1e-3f);
    Frames(60);
    // A second after the revival the match must still be running, so the earlier fall is not
    // counted again.
    EXPECT_FALSE(game->IsEndGame());

    // The second fall gets no offer.
    fidgo::GUIController::Instance()->HideScreen(offer);
    // The offer was hidden just before, so if it is shown afterwards, this second fall must have
    // brought it back.
    player->GetTransform()->SetPosition({0, -3, 0});
    ASSERT_TRUE(RunUntil([game] { return game->IsEndGame(); }, 10));
    EXPECT_FALSE(offer->IsShowed());
    EXPECT_TRUE(fail->IsShowed());
}

}  // namespace
}  // namespace app_test
