/*
 * Works out the next button to press purely from the screens' present state, keeping nothing
 * between calls. Next tries the screens in a fixed order and returns the first button that passes
 * IsPressable; the other public helpers ask Next again each time.
 */
#include "app/MatchFlow.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/PolicyView.h"
#include "game/ui/screens/ScreenExtraLife.h"
#include "game/ui/screens/ScreenExtraTime.h"
#include "game/ui/screens/ScreenFail.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/ScreenWin.h"

namespace fidgo_app {
namespace {

// Slightly under 1, so rounding in a finished scale animation does not matter: 0.9995 counts as
// full size, 0.98 as still growing.
constexpr float FULL_SCALE = 0.999f;

// Owner is deduced from the field rather than taken as Screen, so the button may be declared in a
// base class of the screen.
template <class Screen, class Owner>
engine::Button* ShownButton(fidgo::GUIController& screens, engine::Ref<engine::Button> Owner::*field) {
    Screen* screen = screens.FoundScreen<Screen>();
    if (screen == nullptr || !screen->IsShowed()) return nullptr;
    engine::Button* button = (screen->*field).Get();
    return button != nullptr && MatchFlow::IsPressable(*button) ? button : nullptr;
}

// Views without a window or a button are skipped, and the first one that can be pressed wins.
engine::Button* ConsentButton() {
    for (fidgo::PolicyView* view : engine::FindObjectsOfType<fidgo::PolicyView>()) {
        fidgo::PolicyWindow* window = view->window.Get();
        engine::Button* button = window != nullptr ? window->okButton.Get() : nullptr;
        if (button != nullptr && MatchFlow::IsPressable(*button)) return button;
    }
    return nullptr;
}

}  // namespace

// Every test must hold: interactable, fully opaque, full size and on a canvas. The last one casts
// a ray at the button's centre and asks which component would handle the hit, so a graphic lying
// over it with another handler makes the button not pressable.
bool MatchFlow::IsPressable(const engine::Button& button) {
    if (!button.IsInteractable()) return false;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(button.GetTransform());
    if (rect == nullptr || engine::CanvasGroup::AlphaOf(*rect) < 1.0f) return false;
    const engine::RectTransform::Placement placement = rect->ComputePlacement();
    if (placement.scale.x < FULL_SCALE || placement.scale.y < FULL_SCALE) return false;
    const engine::Canvas* canvas = rect->GetRootCanvas();
    if (canvas == nullptr) return false;
    const engine::UIRaycaster::Hit hit = engine::UIRaycaster::Raycast(canvas->CanvasToScreen(rect->GetWorldRect().Center()));
    if (!hit) return false;
    return engine::UIRaycaster::FindHandler(*hit.graphic).component == &button;
}

// Until the GUI controller exists, only the consent is looked for. After that the order decides
// when several screens are up: continue offers come before results, and results before the menu. A
// screen whose button is covered or still fading is passed over and the search goes on.
MatchFlow::Step MatchFlow::Next() {
    fidgo::GUIController* screens = fidgo::GUIController::Existing();
    if (screens == nullptr) {
        engine::Button* button = ConsentButton();
        return button != nullptr ? Step{StepType::Consent, button} : Step{};
    }
    using fidgo::ScreenExtraLife, fidgo::ScreenExtraTime, fidgo::ScreenFail, fidgo::ScreenMenu, fidgo::ScreenWin;
    if (auto* button = ShownButton<ScreenExtraTime>(*screens, &ScreenExtraTime::_noButton)) return {StepType::Decline, button};
    if (auto* button = ShownButton<ScreenExtraLife>(*screens, &ScreenExtraLife::_noButton)) return {StepType::Decline, button};
    if (auto* button = ShownButton<ScreenWin>(*screens, &ScreenWin::_nextLevelButton)) return {StepType::Collect, button};
    if (auto* button = ShownButton<ScreenFail>(*screens, &ScreenFail::_restartButton)) return {StepType::Restart, button};
    if (auto* button = ShownButton<ScreenMenu>(*screens, &ScreenMenu::_playButton)) return {StepType::Play, button};
    return {};
}

bool MatchFlow::CanPlay() { return Next().type == StepType::Play; }

// Does nothing unless Play is the next step at this moment, so a call made too early is harmless.
void MatchFlow::Play() {
    const Step step = Next();
    if (step.type == StepType::Play) step.button->Click();
}

bool MatchFlow::IsDecided() {
    const StepType type = Next().type;
    return type == StepType::Decline || type == StepType::Collect || type == StepType::Restart;
}

// Next is asked twice, but nothing is pressed in between, so both calls see the same screens.
void MatchFlow::Continue() {
    if (IsDecided()) Next().button->Click();
}

}  // namespace fidgo_app
