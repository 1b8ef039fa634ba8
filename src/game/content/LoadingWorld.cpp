/*
 * Assembles the loading scene: managers, then service objects, then a canvas whose
 * ScreenLoadingScene component receives the bubbles and a configured number.
 */
#include "game/content/LoadingWorld.h"

#include "engine/core/GameObject.h"
#include "game/content/LoadingLook.h"
#include "game/content/ScreensConfig.h"
#include "game/content/ServiceObjects.h"
#include "game/content/UiFactory.h"
#include "game/core/ManagersCreator.h"
#include "game/ui/screens/ScreenLoadingScene.h"

namespace fidgo {

void LoadingWorld::Build() {
    ManagersCreator::AddTo(*engine::GameObject::Create("Managers"));
    ServiceObjects::Build();
    engine::RectTransform* canvas = UiFactory::Canvas("Canvas", 0);
    auto* loading = canvas->GetGameObject()->AddComponent<ScreenLoadingScene>();
    // Filled after AddComponent has returned, so anything the component runs within that call does
    // not see the bubbles yet.
    loading->_bubbleItems = LoadingLook::Build(canvas);
    loading->_helperGameValue = ScreensConfig::Get().Number("ScreenLoadingScene", "_helperGameValue", loading->_helperGameValue);
}

}  // namespace fidgo
