#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace fidgo {

// Wires a button to a method of the component that owns it: every click calls the method while
// the owner lives (the subscription belongs to the owner). An unset button wires nothing.
class ButtonBinding {
public:
    template <class T>
    static void OnClick(const engine::Ref<engine::Button>& button, T* owner, void (T::*method)()) {
        engine::Button* target = button.Get();
        if (target == nullptr) return;
        target->onClick.Add(owner, [owner, method] { (owner->*method)(); });
    }
};

}  // namespace fidgo
