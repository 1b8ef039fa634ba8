#pragma once

#include "game/ui/framework/GUIScreen.h"

namespace fidgo {

// The fail screen: the player's place and the restart.
class ScreenFail : public GUIScreen {
public:
    void Init(int place) { _place = place; }
    int Place() const { return _place; }

private:
    int _place = 0;
};

}  // namespace fidgo
