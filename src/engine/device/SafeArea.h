#pragma once

#include "engine/core/Event.h"

namespace engine {

// The screen's safe area: how far from its top and bottom edges the picture may be covered (a
// phone's notch or camera, rounded corners, a gesture bar), in pixels of the picture the game
// draws (Screen). Controls belong inside it. A desktop window has none; the --safe-area option
// sets one to see how the screens fit a phone.
class SafeArea {
public:
    struct Insets {
        float top = 0;
        float bottom = 0;
        friend bool operator==(const Insets&, const Insets&) = default;
    };

    static Insets Get();
    // Negative insets count as 0. Raises Changed when the insets change.
    static void Set(const Insets& insets);
    static Event<>& Changed();
};

}  // namespace engine
