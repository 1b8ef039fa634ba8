#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch. A click flips it; onValueChanged reports every change of the value, from a
// click or from SetIsOn, and never a set that leaves it unchanged. The check mark `graphic` is
// enabled exactly while the toggle is on.
class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;

protected:
    void Awake() override;

private:
    void RefreshGraphic();

    bool _isOn = true;
};

}  // namespace engine
