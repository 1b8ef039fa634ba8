#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/ui/framework/GUIScreen.h"

namespace fidgo {

// The settings: sound, music and vibration switches, saved at once, and the switch that shows
// every owner's pattern on the bubbles (for players who tell colours apart poorly), kept in the
// preference store.
class ScreenSetting : public GUIScreen {
public:
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Toggle> _soundToggle;
    engine::Ref<engine::Toggle> _musicToggle;
    engine::Ref<engine::Toggle> _vibrationToggle;
    engine::Ref<engine::Toggle> _patternsToggle;
    engine::AudioClip buttonClickAudioClip;
    // Played on every flip of a switch by the player.
    engine::AudioClip _toggleAudioClip;

    void Close();

protected:
    void Awake() override;
    // The switches show the stored settings; showing them changes nothing stored.
    void OnShow() override;
};

}  // namespace fidgo
