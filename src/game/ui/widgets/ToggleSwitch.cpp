/*
 * Copies the toggle's state onto the track, knob and word, doing nothing while it equals _shownOn.
 * Start forces the first paint, because _shownOn begins false and an off toggle would otherwise
 * count as already shown.
 */
#include "game/ui/widgets/ToggleSwitch.h"

namespace fidgo {

void ToggleSwitch::Refresh(bool force) {
    const engine::Toggle* flip = toggle.Get();
    if (flip == nullptr) return;
    const bool on = flip->IsOn();
    if (on == _shownOn && !force) return;
    _shownOn = on;
    if (engine::Image* image = track.Get()) image->color = on ? onColor : offColor;
    if (engine::RectTransform* moved = knob.Get()) moved->anchoredPosition.x = on ? knobTravel : -knobTravel;
    if (engine::Text* label = stateText.Get()) {
        label->SetText(on ? onText : offText);
        label->alignment = on ? engine::TextAlignment::Left : engine::TextAlignment::Right;
    }
}

}  // namespace fidgo
