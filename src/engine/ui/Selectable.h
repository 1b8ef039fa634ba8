#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// The base of the widgets a player operates (buttons, toggles, text fields). A widget that is
// not interactable still takes the touches that land on it, so they do not fall through to
// what lies below, but does nothing with them. The keyboard and pads reach the same widgets
// through the focus (see FocusNavigator): Enter presses the focused one through OnSubmit.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    // Where the focus starts when it first shows on a screen: its main action (Play, Collect,
    // the "No" of a question that quits). Without one the focus starts in reading order.
    bool defaultFocus = false;
    // The graphic that shows the widget's state; the renderer tints it by CurrentTint().
    Ref<Graphic> targetGraphic;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    // Its own flag, active and enabled, and every group above allowing interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    Color CurrentTint() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    // Enter, Space or a pad's A on the focused widget: what a tap on it does.
    virtual void OnSubmit() {}

    ~Selectable() override;
    // The widgets that are active and enabled, in the order they became so.
    static const std::vector<Selectable*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _pressed = false;
};

}  // namespace engine
