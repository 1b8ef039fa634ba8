/*
 * Tracks which widget the keys act on and moves that focus as widgets come and go. Candidates come
 * from the enabled selectables, filtered by IsFocusable; their rects are put into a common screen
 * space and FocusGeometry chooses among them by index. The result goes through ShowOn, which
 * updates the remembered widget, its last centre and the highlight together. Refresh has to run
 * each frame, because widgets that vanish or get covered are noticed there and not reported.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusGeometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {
namespace {

std::vector<UIRect> ScreenRects(const std::vector<Selectable*>& widgets) {
    std::vector<UIRect> rects;
    rects.reserve(widgets.size());
    for (const Selectable* widget : widgets) rects.push_back(FocusNavigator::ScreenRect(*widget));
    return rects;
}

}  // namespace

FocusNavigator::~FocusNavigator() {
    if (FocusHighlight* highlight = _highlight.Get()) GameObject::Destroy(highlight->GetGameObject());
}

Selectable* FocusNavigator::Focused() const {
    Selectable* widget = _focused.Get();
    // Focusability is tested again here, so a widget covered since the last Refresh is not
    // returned and Submit cannot press it.
    return _shown && widget != nullptr && IsFocusable(*widget) ? widget : nullptr;
}

bool FocusNavigator::Navigate(NavigationType type) {
    const std::vector<Selectable*> widgets = Focusables();
    if (widgets.empty()) return false;
    const std::vector<UIRect> rects = ScreenRects(widgets);
    // The remembered widget counts even while the focus is hidden, so the first key after a
    // pointer press already moves on from the pressed widget.
    if (const auto from = std::find(widgets.begin(), widgets.end(), _focused.Get()); from != widgets.end()) {
        const auto index = static_cast<std::size_t>(from - widgets.begin());
        const std::size_t target = FocusGeometry::Move(rects, index, type).value_or(index);
        // A key that finds nothing that way leaves the focus as it was placed.
        ShowOn(widgets[target], _chosen || target != index);
        return true;
    }
    Selectable* start = nullptr;
    if (_shown) {
        // The focus is showing but its widget is no longer a candidate, so it resumes closest to
        // where it last stood. Dereferencing relies on the list not being empty, which was checked
        // above.
        start = widgets[*FocusGeometry::Nearest(rects, _lastCenter)];
    } else if (type != NavigationType::Previous) {
        start = DefaultOf(widgets, rects);
    }
    if (start == nullptr) {
        const std::vector<std::size_t> order = FocusGeometry::ReadingOrder(rects);
        start = widgets[type == NavigationType::Previous ? order.back() : order.front()];
    }
    ShowOn(start, false);
    return true;
}

bool FocusNavigator::Show() {
    if (Selectable* remembered = _focused.Get(); remembered != nullptr && IsFocusable(*remembered)) {
        // Passing the flag through keeps a focus the player placed from being treated as the
        // navigator's own choice.
        ShowOn(remembered, _chosen);
        return true;
    }
    const std::vector<Selectable*> widgets = Focusables();
    if (widgets.empty()) return false;
    const std::vector<UIRect> rects = ScreenRects(widgets);
    Selectable* start = DefaultOf(widgets, rects);
    ShowOn(start != nullptr ? start : widgets[FocusGeometry::ReadingOrder(rects).front()], false);
    return true;
}

void FocusNavigator::Hide() {
    // The remembered widget and its chosen flag stay, so Show or Navigate can pick up from there.
    _shown = false;
    SetPictureTarget(nullptr);
}

bool FocusNavigator::Submit() {
    Selectable* widget = Focused();
    if (widget == nullptr) return false;
    widget->OnSubmit();
    return true;
}

void FocusNavigator::Refresh() {
    if (!_shown) return;
    if (Selectable* widget = _focused.Get(); widget != nullptr && IsFocusable(*widget)) {
        // The search for a late default widget is skipped when the player chose the focus or it
        // already sits on a default one; otherwise Refresh would pull the focus away from the
        // player's choice.
        Selectable* start = _chosen || widget->defaultFocus ? nullptr : FocusableDefault();
        if (start != nullptr) {
            ShowOn(start, false);
            return;
        }
        // Recorded on each refresh so that, if the widget is moving when it disappears, the
        // nearest search starts from its latest position.
        _lastCenter = ScreenRect(*widget).Center();
        SetPictureTarget(widget);
        return;
    }
    const std::vector<Selectable*> widgets = Focusables();
    if (widgets.empty()) {
        // Keeps waiting where it was: the next screen's widgets may not be up yet.
        _focused.Reset();
        // The picture goes but _shown stays true, so later refreshes keep looking, and _lastCenter
        // still marks the place to search from.
        SetPictureTarget(nullptr);
        return;
    }
    const std::vector<UIRect> rects = ScreenRects(widgets);
    Selectable* start = DefaultOf(widgets, rects);
    ShowOn(start != nullptr ? start : widgets[*FocusGeometry::Nearest(rects, _lastCenter)], false);
}

Selectable* FocusNavigator::DefaultOf(const std::vector<Selectable*>& widgets, const std::vector<UIRect>& rects) {
    for (const std::size_t index : FocusGeometry::ReadingOrder(rects)) {
        if (widgets[index]->defaultFocus) return widgets[index];
    }
    return nullptr;
}

// Only the default-focus widgets are hit-tested: this runs every frame the focus shows.
Selectable* FocusNavigator::FocusableDefault() {
    std::vector<Selectable*> defaults;
    for (Selectable* widget : Selectable::Enabled()) {
        if (widget->defaultFocus && IsFocusable(*widget)) defaults.push_back(widget);
    }
    // With several defaults, reading order decides, not the order in which they were enabled.
    return defaults.empty() ? nullptr : DefaultOf(defaults, ScreenRects(defaults));
}

bool FocusNavigator::IsFocusable(const Selectable& widget) {
    if (!widget.IsInteractable()) return false;
    const auto* rect = dynamic_cast<const RectTransform*>(widget.GetTransform());
    const Canvas* canvas = rect != nullptr ? rect->GetRootCanvas() : nullptr;
    // A button still fading in takes no key: the focus would land on it, and Enter press it, before
    // the player can see it (a fail screen's restart just after a continue offer ran out).
    if (canvas == nullptr || CanvasGroup::AlphaOf(*rect) < 1.0f) return false;
    // The raycast expects window pixels with y down, hence CanvasToScreen here and not the y-up
    // space of ScreenRect.
    const UIRaycaster::Hit hit = UIRaycaster::Raycast(canvas->CanvasToScreen(rect->GetWorldRect().Center()));
    // Hitting a child graphic, such as a label, still counts as long as the handler found from it
    // is this very widget.
    return hit && UIRaycaster::FindHandler(*hit.graphic).component == &widget;
}

std::vector<Selectable*> FocusNavigator::Focusables() {
    std::vector<Selectable*> widgets;
    for (Selectable* widget : Selectable::Enabled()) {
        if (IsFocusable(*widget)) widgets.push_back(widget);
    }
    return widgets;
}

bool FocusNavigator::AnyFocusable() {
    const auto& widgets = Selectable::Enabled();
    return std::any_of(widgets.begin(), widgets.end(), [](const Selectable* widget) { return IsFocusable(*widget); });
}

UIRect FocusNavigator::ScreenRect(const Selectable& widget) {
    const auto* rect = dynamic_cast<const RectTransform*>(widget.GetTransform());
    const Canvas* canvas = rect != nullptr ? rect->GetRootCanvas() : nullptr;
    if (canvas == nullptr) return {};
    // Canvas units have y up from the screen's bottom-left corner, as this space has.
    const UIRect local = rect->GetWorldRect();
    // Scaling alone is enough: at a factor of 1.5 an edge at 100 units lies at 150 pixels. Rects
    // from differently scaled canvases become comparable this way.
    const float scale = canvas->ScaleFactor();
    return UIRect{local.min * scale, local.max * scale};
}

void FocusNavigator::ShowOn(Selectable* widget, bool chosen) {
    // The widget must not be null, as its rect is read below. _lastCenter is set here too, so a
    // widget that vanishes before the next Refresh still leaves a position behind.
    _focused = widget;
    _chosen = chosen;
    _shown = true;
    _lastCenter = ScreenRect(*widget).Center();
    SetPictureTarget(widget);
}

void FocusNavigator::SetPictureTarget(Selectable* widget) {
    FocusHighlight* highlight = _highlight.Get();
    if (highlight == nullptr) {
        // The highlight is created on the first widget to show, so clearing a picture that was
        // never made costs nothing. It is created anew if the old one has been destroyed.
        if (widget == nullptr) return;
        highlight = FocusHighlight::Create();
        _highlight = highlight;
    }
    highlight->SetTarget(widget);
}

}  // namespace engine
