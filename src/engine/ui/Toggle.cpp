/*
 * Flips and stores a switch's value, updating the check mark before listeners hear of it.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool isOn) {
    if (isOn == _isOn) return;
    SetIsOnWithoutNotify(isOn);
    onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    _isOn = isOn;
    RefreshGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) { OnSubmit(); }

void Toggle::OnSubmit() {
    // Only user input is gated here; SetIsOn from code works on a non-interactable toggle.
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::Awake() { RefreshGraphic(); }

void Toggle::RefreshGraphic() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(_isOn);
}

}  // namespace engine
