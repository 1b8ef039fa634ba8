/*
 * Asks whether to quit and freezes game time while the question is up. EndEffect stops the clock
 * and OnHide starts it again, so the two must stay paired.
 */
#include "game/ui/screens/ScreenMessageExit.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/ui/framework/ButtonBinding.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/UiSound.h"

namespace fidgo {

void ScreenMessageExit::Awake() {
    ButtonBinding::OnClick(closeButton, this, &ScreenMessageExit::ClosePopup);
    ButtonBinding::OnClick(noButton, this, &ScreenMessageExit::ClosePopup);
    ButtonBinding::OnClick(yesButton, this, &ScreenMessageExit::ExitGame);
}

void ScreenMessageExit::EndEffect() {
    UiSound::Play(openScreenAudioClip);
    engine::Time::SetTimeScale(0.0f);
}

// Resuming here rather than in ClosePopup covers a hide that does not come from this screen's own
// buttons.
void ScreenMessageExit::OnHide() { engine::Time::SetTimeScale(1.0f); }

void ScreenMessageExit::ClosePopup() {
    UiSound::Play(buttonClickAudioClip);
    if (GUIController::IsAwake()) GUIController::Instance()->HideScreen<ScreenMessageExit>();
}

// Only asks the engine to quit; the screen is not hidden here.
void ScreenMessageExit::ExitGame() { engine::Engine::Current().RequestQuit(); }

}  // namespace fidgo
