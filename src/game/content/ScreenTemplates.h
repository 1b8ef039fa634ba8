#pragma once

#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ScreensConfig.h"
#include "game/content/UiFactory.h"
#include "game/ui/framework/GUIScreen.h"

namespace fidgo {

// The templates of the arena's screens, registered by the names of their screen classes; the
// screen manager copies them on its first frame.
class ScreenTemplates {
public:
    static void RegisterAll();
    // Every screen template of the arena, in the order the manager copies them.
    static std::vector<engine::TemplateRef<GUIScreen>> ArenaScreens();

    // The root of a screen: a node filling its parent with the screen's component, its layer,
    // order and effects set from the data under `name`.
    template <class T>
    static T* Root(engine::Transform* parent, const std::string& name, engine::RectTransform*& node) {
        node = UiFactory::Fill(parent, name);
        T* screen = node->GetGameObject()->AddComponent<T>();
        ScreensConfig::Get().Apply(name, *screen);
        return screen;
    }
    // An alpha group on `node`, for the Alpha effects.
    static engine::CanvasGroup* Group(engine::RectTransform* node) {
        return node->GetGameObject()->AddComponent<engine::CanvasGroup>();
    }
};

}  // namespace fidgo
