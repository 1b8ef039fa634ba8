#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A tappable widget: a press and a release on the same button, while it is interactable, is a
// click.
class Button : public Selectable {
public:
    Event<> onClick;

    void RemoveAllListeners() { onClick.Clear(); }
    // Clicks as a tap would: nothing happens unless the button is interactable.
    void Click();

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override { Click(); }
};

}  // namespace engine
