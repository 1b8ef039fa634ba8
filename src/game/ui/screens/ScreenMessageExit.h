#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/framework/IExitConfirmation.h"

namespace fidgo {

// The exit confirmation that answers the back key. While it is up (from the end of its appear
// effect until it is hidden) the game stands still: the time scale is 0. It needs an appear
// effect that ends in EndEffect(): Alpha with an alpha group, or Scale with an inner panel.
class ScreenMessageExit : public GUIScreen, public IExitConfirmation {
public:
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;
    engine::AudioClip buttonClickAudioClip;
    engine::AudioClip openScreenAudioClip;

    // Click sound, then hides this screen through the screen manager.
    void ClosePopup();
    void ExitGame();
    void BackButton() override { ClosePopup(); }

protected:
    void Awake() override;
    void EndEffect() override;
    void OnHide() override;
};

}  // namespace fidgo
