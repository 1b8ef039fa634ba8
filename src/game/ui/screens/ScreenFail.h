#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/widgets/AppearObject.h"

namespace fidgo {

// The fail screen: the player's place with its suffix ("3rd") and the restart.
class ScreenFail : public GUIScreen {
public:
    engine::Ref<engine::Button> _restartButton;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _placeText;
    engine::Ref<engine::Text> _stText;
    std::string _keyTitleWin = "title_lose";
    engine::Ref<AppearObject> _titleAppearObject;
    engine::Ref<AppearObject> _placeAppearObject;
    engine::Ref<AppearObject> _infoAppearObject;
    engine::Ref<engine::CanvasGroup> _buttonCanvasGroup;
    engine::AudioClip buttonClickAudioClip;
    engine::AudioClip _showAudioClip;

    void Init(int place);
    int Place() const { return _place; }
    // The key of the place's suffix: "n_1" to "n_3", then "n_4" for every later place.
    static std::string SuffixKey(int place);

    void Restart();

protected:
    void Awake() override;
    void OnShow() override;

private:
    engine::Routine AppearRoutine();

    int _place = 0;
};

}  // namespace fidgo
