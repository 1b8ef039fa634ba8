#include "game/content/LoadingWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ServiceObjects.h"
#include "game/core/ManagersCreator.h"
#include "game/ui/screens/ScreenLoadingScene.h"

namespace fidgo {
namespace {
constexpr int PROGRESS_BUBBLES = 4;
}  // namespace

void LoadingWorld::Build() {
    ManagersCreator::AddTo(*engine::GameObject::Create("Managers"));
    ServiceObjects::Build();

    engine::RectTransform* canvas = engine::RectTransform::CreateNode("Canvas");
    canvas->GetGameObject()->AddComponent<engine::Canvas>();
    canvas->sizeDelta = {720, 1280};
    auto* loading = canvas->GetGameObject()->AddComponent<ScreenLoadingScene>();
    for (int i = 0; i < PROGRESS_BUBBLES; ++i) {
        engine::RectTransform* node = engine::RectTransform::CreateNode("Bubble_" + std::to_string(i + 1), canvas);
        node->sizeDelta = {64, 64};
        node->anchoredPosition = {(static_cast<float>(i) - 1.5f) * 96.0f, -200.0f};
        auto* image = node->GetGameObject()->AddComponent<engine::Image>();
        image->cornerRadius = 32;
        loading->_bubbleItems.emplace_back(image);
    }
}

}  // namespace fidgo
