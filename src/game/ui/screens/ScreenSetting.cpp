/*
 * Connects the switches to the stored settings in both directions. Awake makes each flip play a
 * sound and store its value, and OnShow sets the switches from what is stored. Sound, music and
 * vibration go through DataManager, the pattern switch through OwnerPatternPreference.
 */
#include "game/ui/screens/ScreenSetting.h"

#include "game/match/OwnerPatternPreference.h"
#include "game/profile/DataManager.h"
#include "game/ui/framework/ButtonBinding.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/UiSound.h"

namespace fidgo {

void ScreenSetting::Awake() {
    // Skips a toggle that is not set, so a layout may leave out a switch.
    const auto wire = [this](engine::Toggle* toggle, void (*apply)(bool)) {
        if (toggle == nullptr) return;
        toggle->onValueChanged.Add(this, [this, apply](bool on) {
            UiSound::Play(_toggleAudioClip);
            apply(on);
        });
    };
    // The switch stores only full volume or silence: a stored 0.3 shows as on, and flipping it off
    // and on again leaves 1.0.
    wire(_soundToggle.Get(), [](bool on) { DataManager::Instance()->SetSoundValue(on ? 1.0f : 0.0f, true); });
    wire(_musicToggle.Get(), [](bool on) { DataManager::Instance()->SetMusicValue(on ? 1.0f : 0.0f, true); });
    wire(_vibrationToggle.Get(), [](bool on) { DataManager::Instance()->SetVibrationValue(on, true); });
    wire(_patternsToggle.Get(), [](bool on) { OwnerPatternPreference::SetAlwaysOn(on); });
    ButtonBinding::OnClick(_closeButton, this, &ScreenSetting::Close);
}

void ScreenSetting::OnShow() {
    const DataManager* data = DataManager::Instance();
    // Setting the switches without notifying keeps the handlers from Awake out of it; otherwise
    // opening the screen would play the toggle sound and store the values again.
    if (engine::Toggle* toggle = _soundToggle.Get()) toggle->SetIsOnWithoutNotify(data->SoundValue() > 0);
    if (engine::Toggle* toggle = _musicToggle.Get()) toggle->SetIsOnWithoutNotify(data->MusicValue() > 0);
    if (engine::Toggle* toggle = _vibrationToggle.Get()) toggle->SetIsOnWithoutNotify(data->Vibration());
    if (engine::Toggle* toggle = _patternsToggle.Get()) toggle->SetIsOnWithoutNotify(OwnerPatternPreference::IsAlwaysOn());
}

void ScreenSetting::Close() {
    UiSound::Play(buttonClickAudioClip);
    GUIController::Instance()->HideScreen(this);
}

}  // namespace fidgo
