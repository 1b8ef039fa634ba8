/*
 * Tracks whether a widget is pressed and derives its tint from that and from its interactability,
 * while OnEnable and OnDisable keep it in the shared enabled list.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/EnabledList.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(*GetTransform());
}

Color Selectable::CurrentTint() const {
    if (!IsInteractable()) return disabledTint;
    return _pressed ? pressedTint : Color::White();
}

void Selectable::OnPointerDown(const PointerEventData&) { _pressed = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEventData&) { _pressed = false; }

Selectable::~Selectable() { EnabledList<Selectable>::Remove(this); }

const std::vector<Selectable*>& Selectable::Enabled() { return EnabledList<Selectable>::Items(); }

void Selectable::OnEnable() { EnabledList<Selectable>::Add(this); }

void Selectable::OnDisable() {
    // UIInputSystem sends no release to a disabled widget, so without this it would come back
    // looking pressed.
    _pressed = false;
    EnabledList<Selectable>::Remove(this);
}

}  // namespace engine
