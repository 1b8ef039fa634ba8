#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/GUIScreen.h"

namespace fidgo {

// The main menu over the arena: the nickname field, Play, the settings and the skin shop.
class ScreenMenu : public GUIScreen {
public:
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Button> _settingButton;
    engine::Ref<engine::Button> _shopSkinButton;
    engine::Ref<engine::InputField> _inputNickname;
    // The text shown in the empty nickname field.
    std::string _keyNickname;
    engine::AudioClip _buttonClickAudioClip;
    // The number of the level about to be played, with the pattern of _keyLevel ({0}).
    engine::Ref<engine::Text> _levelText;
    std::string _keyLevel;

    // Starts the level and hides the menu; only while the menu is shown.
    void PlayGame();
    void OpenShop();
    void Setting();
    // Stores a typed nickname; an empty entry stores nothing and shows the stored one again.
    void EndEditName(engine::InputField& input);

protected:
    void Awake() override;
    void OnShow() override;

private:
    void ShowStoredNickname(engine::InputField& input);
};

}  // namespace fidgo
