#pragma once

#include "game/ui/framework/GUIScreen.h"

namespace fidgo {

// The win screen: the level's reward, tripled for a rewarded video.
class ScreenWin : public GUIScreen {
public:
    void Init(int reward) { _reward = reward; }
    int Reward() const { return _reward; }

private:
    int _reward = 0;
};

}  // namespace fidgo
