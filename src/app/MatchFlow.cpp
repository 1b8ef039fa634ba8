#include "app/MatchFlow.h"

#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/match/FidgoGame.h"
#include "game/match/LevelController.h"
#include "game/match/SpawnController.h"
#include "game/profile/DataManager.h"

namespace fidgo_app {
namespace {

fidgo::FidgoGame* Match() {
    if (!fidgo::FidgoGame::IsAwake() && engine::FindObjectOfType<fidgo::FidgoGame>() == nullptr) return nullptr;
    fidgo::FidgoGame* game = fidgo::FidgoGame::Instance();
    return game != nullptr && game->IsConfigured() ? game : nullptr;
}

}  // namespace

bool MatchFlow::CanPlay() {
    fidgo::FidgoGame* game = Match();
    return game != nullptr && game->SpawnController()->IsSpawned() && !game->LastOutcome().decided &&
           fidgo::GameManager::Instance()->CurrentStateGame() == fidgo::StateGameEnum::Menu;
}

void MatchFlow::Play() {
    if (fidgo::FidgoGame* game = Match()) game->Play();
}

bool MatchFlow::IsDecided() {
    fidgo::FidgoGame* game = Match();
    return game != nullptr && game->LastOutcome().decided;
}

void MatchFlow::Continue() {
    fidgo::FidgoGame* game = Match();
    if (game == nullptr) return;
    if (game->LastOutcome().won) {
        fidgo::DataManager* data = fidgo::DataManager::Instance();
        data->LevelUp();
        data->AddMoney(game->LevelController()->CurrentLevelData().Reward());
        game->NextLevel();
    } else {
        game->Restart();
    }
}

}  // namespace fidgo_app
