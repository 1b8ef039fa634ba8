/*
 * Creates the game's screens, shows and hides them, and keeps their sibling order in line with
 * their layers. Start gathers them in one list that serves lookups and the back key, while a
 * separate stack, newest first, remembers what PushScreen opened. Methods that change what is
 * shown mostly finish with SortByLayer, which also drops references to screens that are gone.
 */
#include "game/ui/framework/GUIController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/ui/framework/IExitConfirmation.h"

namespace fidgo {
namespace {

// The layer is the whole part and the offset counts in hundredths: layer 2 with offset 3 gives
// 2.03. An offset from 0 to 99 therefore never moves a screen into another layer.
float OrderKey(const GUIScreen& screen) {
    return static_cast<float>(static_cast<std::int32_t>(screen.ScreenLayer())) +
           static_cast<float>(screen.OffsetZ()) / 100.0f;
}

// Hooks of hidden screens may show or hide others, which re-sorts the list: walk a copy.
template <class F>
void ForEachScreen(const std::vector<engine::Ref<GUIScreen>>& screens, F&& visit) {
    const std::vector<engine::Ref<GUIScreen>> snapshot = screens;
    for (const auto& screen : snapshot) {
        // Resolved only at its turn, so a screen destroyed during an earlier visit is skipped.
        if (GUIScreen* s = screen.Get()) visit(*s);
    }
}

}  // namespace

void GUIController::Awake() { SetInstance(this); }

void GUIController::Start() {
    engine::Transform* parent = screensRoot ? screensRoot.Get() : GetTransform();
    for (const auto& screenTemplate : screenTemplates) {
        engine::GameObject* copy = engine::Templates::Instantiate(screenTemplate.Name(), parent);
        if (copy == nullptr) continue;
        GUIScreen* screen = copy->GetComponent<GUIScreen>();
        if (screen == nullptr) {
            engine::Log::Errorf("Screen template '{}' has no screen component", screenTemplate.Name());
            engine::GameObject::Destroy(copy);
            continue;
        }
        screens.emplace_back(screen);
    }
    // Runs before the current screens join the list, so the fresh copies are switched off and the
    // current ones are not.
    for (const auto& screen : screens) {
        if (screen) screen->GetGameObject()->SetActive(false);
    }
    for (const auto& current : currentScreens) {
        GUIScreen* screen = current.Get();
        if (screen == nullptr) continue;
        screens.emplace_back(screen);
        screen->Show();
    }
}

void GUIController::Update() {
    if (engine::Device::BackKeyDown()) OnBackKey();
}

void GUIController::OnBackKey() {
    // Sorting leaves the list ascending by order key, so walking backwards asks the highest screen
    // first. Returning right after BackButton matters, because the handler may re-sort the list
    // and invalidate the iterator.
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        GUIScreen* screen = it->Get();
        if (screen != nullptr && screen->IsShowed() && !screen->IgnoreLastScreen()) {
            screen->BackButton();
            return;
        }
    }
    ShowExitConfirmation();
}

void GUIController::ShowExitConfirmation() {
    for (const auto& ref : screens) {
        GUIScreen* screen = ref.Get();
        if (screen != nullptr && dynamic_cast<IExitConfirmation*>(screen) != nullptr) {
            // Passing false keeps the other screens and the stack as they are beneath the
            // question.
            ShowScreen(screen, false);
            return;
        }
    }
    WarnNotFound(engine::TypeNameOf<IExitConfirmation>());
}

GUIScreen* GUIController::FoundScreen(const std::type_info& typeScreen) const {
    for (const auto& ref : screens) {
        GUIScreen* screen = ref.Get();
        // Compares the exact dynamic type, so a screen class derived from the wanted one is not a
        // match.
        if (screen != nullptr && typeid(*screen) == typeScreen) return screen;
    }
    return nullptr;
}

void GUIController::ShowScreen(GUIScreen* screen, bool hideAll) {
    assert(screen != nullptr);
    // The assert disappears when NDEBUG is defined; this return still stops a null pointer then.
    if (screen == nullptr) return;
    if (hideAll) {
        ForEachScreen(screens, [screen](GUIScreen& other) {
            // Sparing the target's type keeps a target that is already showing from being hidden
            // and shown again.
            if (other.IsShowed() && typeid(other) != typeid(*screen)) other.Hide();
        });
        // With the stack emptied, a later PopScreen cannot bring back a screen hidden here.
        screenStack.clear();
    }
    screen->Show();
    SortByLayer();
}

void GUIController::PushScreen(GUIScreen* screen, bool isPopup) {
    assert(screen != nullptr);
    if (screen == nullptr) return;
    // A popup leaves the stacked screens visible. Otherwise they are hidden but stay in the stack,
    // so PopScreen can return to them.
    if (!isPopup) {
        const std::vector<engine::Ref<GUIScreen>> stacked(screenStack.begin(), screenStack.end());
        ForEachScreen(stacked, [](GUIScreen& other) { other.Hide(); });
    }
    screen->Show();
    screenStack.emplace_front(screen);
    int offset = 0;
    for (const auto& entry : screenStack) {
        if (GUIScreen* stacked = entry.Get()) stacked->SetOffsetZ(offset);
        ++offset;
    }
    SortByLayer();
}

void GUIController::PopScreen() {
    if (screenStack.empty()) return;
    // The entry is copied and removed before Hide runs, so a hook that looks at the stack no
    // longer finds the closing screen on top.
    const engine::Ref<GUIScreen> top = screenStack.front();
    screenStack.pop_front();
    if (top) top->Hide();
    if (!screenStack.empty()) {
        GUIScreen* next = screenStack.front().Get();
        // Under a popup the next screen is still showing, and a second Show would run for nothing.
        if (next != nullptr && !next->IsShowed()) next->Show();
    }
    SortByLayer();
}

GUIScreen* GUIController::GetTopPopupScreen() const { return screenStack.empty() ? nullptr : screenStack.front().Get(); }

void GUIController::HideAll() {
    ForEachScreen(screens, [](GUIScreen& screen) { screen.Hide(); });
    screenStack.clear();
    SortByLayer();
}

void GUIController::HideScreen(GUIScreen* screen) {
    assert(screen != nullptr);
    if (screen == nullptr) return;
    screen->Hide();
    SortByLayer();
}

// Unlike HideAll, this passes over screens already hidden and touches neither the stack nor the
// order.
void GUIController::HideScreenEvents() {
    ForEachScreen(screens, [](GUIScreen& screen) {
        if (screen.IsShowed()) screen.Hide();
    });
}

void GUIController::WarnNotFound(const std::string& typeName) {
    engine::Log::Warning("Screen " + typeName + " not found!");
}

void GUIController::SortByLayer() {
    // Dead references must go first, since the comparison and the loop below dereference every
    // entry.
    std::erase_if(screens, [](const engine::Ref<GUIScreen>& screen) { return !screen; });
    // A stable sort keeps screens with equal keys in their present order, so they do not trade
    // places from call to call.
    std::stable_sort(screens.begin(), screens.end(), [](const engine::Ref<GUIScreen>& a, const engine::Ref<GUIScreen>& b) {
        return OrderKey(*a) < OrderKey(*b);
    });
    for (std::size_t i = 0; i < screens.size(); ++i) screens[i]->GetTransform()->SetSiblingIndex(static_cast<int>(i));
}

}  // namespace fidgo
