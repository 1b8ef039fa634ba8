/*
 * Invokes the click event for pointer and code clicks while interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace engine
