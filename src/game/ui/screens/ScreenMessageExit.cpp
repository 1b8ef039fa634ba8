#include "game/ui/screens/ScreenMessageExit.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/ui/framework/GUIController.h"

namespace fidgo {

void ScreenMessageExit::Awake() {
    const engine::Ref<ScreenMessageExit> self(this);
    const auto close = [self] {
        if (self) self->ClosePopup();
    };
    if (closeButton) closeButton->onClick.Add(close);
    if (noButton) noButton->onClick.Add(close);
    if (yesButton) yesButton->onClick.Add([self] {
        if (self) self->ExitGame();
    });
}

void ScreenMessageExit::EndEffect() {
    if (openScreenAudioClip.IsSet()) engine::SoundPlayer::Get().PlaySound(openScreenAudioClip);
    engine::Time::SetTimeScale(0.0f);
}

void ScreenMessageExit::OnHide() { engine::Time::SetTimeScale(1.0f); }

void ScreenMessageExit::ClosePopup() {
    if (buttonClickAudioClip.IsSet()) engine::SoundPlayer::Get().PlaySound(buttonClickAudioClip);
    if (GUIController::IsAwake()) GUIController::Instance()->HideScreen<ScreenMessageExit>();
}

void ScreenMessageExit::ExitGame() { engine::Engine::Current().RequestQuit(); }

}  // namespace fidgo
