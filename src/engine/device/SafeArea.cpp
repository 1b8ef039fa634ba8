/*
 * Holds the current insets and tells listeners when they change.
 */
#include "engine/device/SafeArea.h"

#include <algorithm>

namespace engine {
namespace {

struct SafeAreaState {
    SafeArea::Insets insets;
    Event<> changed;
};

SafeAreaState& State() {
    static SafeAreaState state;
    return state;
}

}  // namespace

SafeArea::Insets SafeArea::Get() { return State().insets; }

void SafeArea::Set(const Insets& insets) {
    // Clamping comes before the comparison: {-5, 40} is stored as {0, 40}, and setting {-5, 40}
    // again raises nothing. The new insets are stored before listeners run.
    const Insets clamped{std::max(insets.top, 0.0f), std::max(insets.bottom, 0.0f)};
    if (clamped == State().insets) return;
    State().insets = clamped;
    State().changed.Invoke();
}

Event<>& SafeArea::Changed() { return State().changed; }

}  // namespace engine
