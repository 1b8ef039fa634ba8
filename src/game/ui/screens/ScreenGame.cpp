#include "game/ui/screens/ScreenGame.h"

namespace fidgo {

void ScreenGame::InitScoreText(const std::vector<LevelController::ScoreLevel>&) {}

void ScreenGame::UpdateScoreInformation(const std::vector<LevelController::ScoreLevel>&) {}

void ScreenGame::ShowChant() { ++_chants; }

void ScreenGame::ResetTouchPad() { ++_touchPadResets; }

}  // namespace fidgo
