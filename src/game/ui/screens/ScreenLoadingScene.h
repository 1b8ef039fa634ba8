#pragma once

#include <memory>
#include <vector>

#include "engine/core/AsyncWorldLoad.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fidgo {

// The loading world's component: it hands the menu back to the game manager and loads the arena
// world in the background, showing the progress.
class ScreenLoadingScene : public engine::Component {
public:
    static constexpr const char* MENU_SCENE_NAME = "menu";
    static constexpr const char* GAME_SCENE_NAME = "game_universal";

    engine::Ref<engine::Text> _loadingPercentsText;
    std::vector<engine::Ref<engine::Image>> _bubbleItems;
    float _helperGameValue = 0.4f;
    // The world to load; the constant unless a test clears it.
    std::string gameSceneName = GAME_SCENE_NAME;

    void UpdatePercentsText(float value);
    float Progress() const { return _progress; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Load();
    void ShowProgress(float value);

    std::shared_ptr<engine::AsyncWorldLoad> asyncLoad;
    float _helperValue = 0;
    float _progress = 0;
};

}  // namespace fidgo
