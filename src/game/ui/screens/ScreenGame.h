#pragma once

#include <vector>

#include "game/match/LevelController.h"
#include "game/ui/framework/GUIScreen.h"

namespace fidgo {

// The in-match screen: score list, timer, cheers and the joystick's touch area.
class ScreenGame : public GUIScreen {
public:
    void InitScoreText(const std::vector<LevelController::ScoreLevel>& scoreLevels);
    void UpdateScoreInformation(const std::vector<LevelController::ScoreLevel>& scoreLevels);
    void ShowChant();
    void ResetTouchPad();

    int ChantCount() const { return _chants; }
    int TouchPadResets() const { return _touchPadResets; }

private:
    int _chants = 0;
    int _touchPadResets = 0;
};

}  // namespace fidgo
