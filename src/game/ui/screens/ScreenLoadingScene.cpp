/*
 * Loads the next world in the background while the bubbles fill. Load publishes the handle in
 * asyncLoad, Update reads it on every frame it is set, and both report through ShowProgress, which
 * also keeps the value that Progress() returns.
 */
#include "game/ui/screens/ScreenLoadingScene.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/ui/screens/ProgressBubbles.h"

namespace fidgo {

void ScreenLoadingScene::Start() { StartRoutine(Load()); }

void ScreenLoadingScene::Update() {
    if (asyncLoad) ShowProgress(_helperValue * asyncLoad->Progress());
}

void ScreenLoadingScene::ShowProgress(float value) {
    _progress = value;
    ProgressBubbles::ChangeVisualLoad(_bubbleItems, value);
}

void ScreenLoadingScene::UpdatePercentsText(float value) {
    if (engine::Text* label = _loadingPercentsText.Get()) label->SetText(fmt::format("{}%", value * 100));
}

engine::Routine ScreenLoadingScene::Load() {
    co_await engine::NextFrame();
    GameManager::Instance()->RestoreMenu();
    ShowProgress(0);
    _helperValue = _helperGameValue;
    if (gameSceneName.empty()) {
        engine::Log::Error("Loading scene is empty! Stopped.");
        co_return;
    }
    asyncLoad = engine::Engine::Current().LoadWorldAsync(gameSceneName);
    co_await engine::NextFrame();
    ShowProgress(_helperValue);
    // Without the handle Update writes no more progress, so the bubbles keep the share just shown,
    // 0.4 with the default _helperGameValue.
    asyncLoad.reset();
}

}  // namespace fidgo
