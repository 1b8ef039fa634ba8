#pragma once

#include <cassert>
#include <deque>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Singleton.h"
#include "game/ui/framework/GUIScreen.h"

namespace fidgo {

// The screen manager: owns every screen of its world, creates them on its first frame, finds
// them by exact type, shows and hides them with their effects, keeps them in draw order by
// layer, keeps an optional stack of stacked screens and answers the back key.
//
// After any show or hide through the manager, `screens` is sorted by order key (layer +
// offsetZ / 100) and each screen's sibling index is its place in the list, so a later screen
// is drawn over an earlier one. Screens hidden or shown by the manager go through the three
// steps of GUIScreen::Hide() or GUIScreen::Show().
class GUIController : public Singleton<GUIController> {
public:
    // The rect of the canvas that holds the screens; only held here.
    engine::Ref<engine::RectTransform> CanvasRectTransform;
    // Parent of the copied screens; the manager's own node when unset.
    engine::Ref<engine::Transform> screensRoot;
    // Screens that already exist in the world and are shown on the first frame.
    std::vector<engine::Ref<GUIScreen>> currentScreens;
    // Templates copied into the world on the first frame.
    std::vector<engine::TemplateRef<GUIScreen>> screenTemplates;
    // Every screen the manager knows.
    std::vector<engine::Ref<GUIScreen>> screens;
    // The stacked screens, the top at the front.
    std::deque<engine::Ref<GUIScreen>> screenStack;

    int CountScreenInStack() const { return static_cast<int>(screenStack.size()); }

    // The first screen whose dynamic type is exactly T (not a class derived from it), or null.
    template <class T>
    T* FoundScreen() const {
        return static_cast<T*>(FoundScreen(typeid(T)));
    }
    GUIScreen* FoundScreen(const std::type_info& typeScreen) const;

    // hideAll: first hides every shown screen of another class and empties the stack.
    template <class T>
    void ShowScreen(bool hideAll) {
        if (T* screen = Find<T>()) ShowScreen(screen, hideAll);
    }
    void ShowScreen(GUIScreen* screen, bool hideAll);

    // Not a popup: first hides every stacked screen (they stay on the stack). The stack is then
    // renumbered: offsetZ 0 for the top, 1 for the next, and so on.
    template <class T>
    void PushScreen(bool isPopup) {
        if (T* screen = Find<T>()) PushScreen(screen, isPopup);
    }
    void PushScreen(GUIScreen* screen, bool isPopup);
    // Hides the top of the stack and shows the new top when it is hidden; nothing when empty.
    void PopScreen();
    GUIScreen* GetTopPopupScreen() const;

    // Hides every screen, shown or not, and empties the stack.
    void HideAll();
    template <class T>
    void HideScreen() {
        if (T* screen = Find<T>()) HideScreen(screen);
    }
    void HideScreen(GUIScreen* screen);
    // Hides every shown screen; the stack and the order stay as they are.
    void HideScreenEvents();
    // Shows the first screen that is an IExitConfirmation (hideAll = false).
    void ShowExitConfirmation();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // FoundScreen, warning "Screen <full type name> not found!" when there is none.
    template <class T>
    T* Find() const {
        T* screen = FoundScreen<T>();
        if (screen == nullptr) WarnNotFound(engine::TypeNameOf<T>());
        return screen;
    }
    static void WarnNotFound(const std::string& typeName);
    void SortByLayer();
    void OnBackKey();
};

}  // namespace fidgo
