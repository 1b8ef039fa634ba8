#include "game/content/ArenaWorld.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MainMenuGame.h"
#include "game/core/ManagersCreator.h"
#include "game/ui/framework/GUIController.h"

namespace fidgo {

void ArenaWorld::Build() {
    ManagersCreator::AddTo(*engine::GameObject::Create("Managers"));

    engine::RectTransform* canvas = engine::RectTransform::CreateNode("Canvas");
    canvas->sizeDelta = {720, 1280};
    canvas->GetGameObject()->AddComponent<engine::Canvas>();
    auto* screens = canvas->GetGameObject()->AddComponent<GUIController>();
    screens->CanvasRectTransform = canvas;
    screens->screensRoot = canvas;

    auto* menu = engine::GameObject::Create("MainMenu")->AddComponent<MainMenuGame>();
    if (auto json = engine::Assets::LoadConfig("MainMenuGame")) {
        engine::ConfigReader reader(*json, engine::Assets::ConfigPath("MainMenuGame").string());
        menu->_fakeTimeValue = reader.Float("_fakeTimeValue", menu->_fakeTimeValue);
        menu->_startSliderValue = reader.Float("_startSliderValue", menu->_startSliderValue);
        reader.Report();
    }
}

}  // namespace fidgo
