#pragma once

#include "engine/core/Component.h"
#include "game/core/IMenu.h"

namespace fidgo {

// The arena world's menu starter: behind the fake loading screen the match is set up (state
// Menu), then the menu, the top bar and the camera's intro appear.
class MainMenuGame : public engine::Component, public IMenu {
public:
    void StartMenu() override;

    float _fakeTimeValue = 1.5f;
    float _startSliderValue = 0.2f;

private:
    static void StartAction();
    static void EndAction();
};

}  // namespace fidgo
