#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/FocusHighlight.h"
#include "engine/ui/NavigationType.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRect.h"

namespace engine {

// The keyboard and pad focus: which widget Enter would press, and whether it shows.
//
// A widget is focusable while it is interactable (active, enabled, every group above allowing
// it), shown in full (no group above it faded) and a UI raycast at its centre reaches it, so a
// dialog over a menu takes the focus to its own widgets with no bookkeeping. Keys and pads show the focus (FocusHighlight draws it); the
// mouse and fingers hide it but leave it remembered on the widget they pressed, so the next key
// goes on from there. While the focus shows and its widget stops being focusable (hidden,
// covered, destroyed), it moves, as soon as a widget is focusable, to the first default-focus
// widget in reading order (a new screen's main action), else to the widget nearest to where it
// was. A focus put where it is by the navigator, not by the player's keys or pointer, also gives
// way to a default-focus widget that turns up later (a main action that shows after the rest of
// its screen). Moves follow FocusGeometry in screen space.
class FocusNavigator {
public:
    FocusNavigator() = default;
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    // The widget the focus shows on; null while it is hidden or waits for a focusable widget.
    Selectable* Focused() const;
    bool IsShown() const { return _shown; }

    // Moves the focus and shows it. Hidden, it goes on from the remembered widget, or starts at the
    // start widget (the last in reading order for Previous). False when nothing is focusable.
    bool Navigate(NavigationType type);
    // Shows the focus on the remembered widget, or on the start widget: the first default-focus
    // widget in reading order, else the first in reading order.
    bool Show();
    void Hide();
    // The widget a pointer pressed: where the keys go on from once the focus shows again.
    void Remember(Selectable* widget) {
        _focused = widget;
        _chosen = widget != nullptr;
    }
    // Presses the shown focus (OnSubmit); false when none shows.
    bool Submit();
    // Once a frame: follows a widget that went away and keeps the picture on the focus.
    void Refresh();

    FocusHighlight* Highlight() const { return _highlight.Get(); }

    static bool IsFocusable(const Selectable& widget);
    // The focusable widgets, in the order they became enabled.
    static std::vector<Selectable*> Focusables();
    static bool AnyFocusable();
    // The widget's rect in screen pixels with y up (the space of the focus moves).
    static UIRect ScreenRect(const Selectable& widget);

private:
    // `chosen`: the player's keys or pointer put the focus there, not the navigator.
    void ShowOn(Selectable* widget, bool chosen);
    // The first default-focus widget in reading order, if any.
    static Selectable* DefaultOf(const std::vector<Selectable*>& widgets, const std::vector<UIRect>& rects);
    // The first focusable default-focus widget in reading order, if any.
    static Selectable* FocusableDefault();
    void SetPictureTarget(Selectable* widget);

    Ref<Selectable> _focused;
    bool _shown = false;
    bool _chosen = false;
    // Where the shown focus last stood, to find the nearest widget when it goes away.
    glm::vec2 _lastCenter{0.0f};
    Ref<FocusHighlight> _highlight;
};

}  // namespace engine
