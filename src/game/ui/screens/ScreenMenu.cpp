/*
 * Connects the menu's buttons and nickname field to the profile, the match and the other screens.
 * Awake wires the handlers once, and OnShow fills the field and the level label from the profile
 * each time the menu appears. A finished edit goes to the profile first, then back into the field
 * and on to the running level. Play hands over to the match and hides the menu.
 */
#include "game/ui/screens/ScreenMenu.h"

#include "game/localization/DLocalizationManager.h"
#include "game/match/FidgoGame.h"
#include "game/match/LevelController.h"
#include "game/profile/DataManager.h"
#include "game/skins/ScreenShopSkin.h"
#include "game/ui/framework/ButtonBinding.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/StringParser.h"
#include "game/ui/framework/UiSound.h"
#include "game/ui/screens/ScreenSetting.h"

namespace fidgo {

void ScreenMenu::Awake() {
    ButtonBinding::OnClick(_playButton, this, &ScreenMenu::PlayGame);
    ButtonBinding::OnClick(_settingButton, this, &ScreenMenu::Setting);
    ButtonBinding::OnClick(_shopSkinButton, this, &ScreenMenu::OpenShop);
    if (engine::InputField* field = _inputNickname.Get()) field->onEndEdit.Add(this, [this](const std::string&) {
        // The reference is read again when the edit ends, because the field found in Awake may be
        // gone by then.
        if (engine::InputField* input = _inputNickname.Get()) EndEditName(*input);
    });
}

void ScreenMenu::OnShow() {
    if (engine::InputField* field = _inputNickname.Get()) ShowStoredNickname(*field);
    if (engine::Text* label = _levelText.Get()) {
        const std::string pattern = DLocalizationManager::Instance()->GetLocalText(_keyLevel);
        // The profile counts levels from 0 and the label from 1, so a stored 0 is shown as level
        // 1.
        label->SetText(StringParser::Format(pattern, std::to_string(DataManager::Instance()->LastLevel() + 1)));
    }
}

// An empty nickname shows the placeholder text of _keyNickname in the field's placeholder, with
// the field itself left empty: confirming it untouched never stores the placeholder as a name.
void ScreenMenu::ShowStoredNickname(engine::InputField& input) {
    input.SetTextWithoutNotify(DataManager::Instance()->PlayerData().NickName);
    if (auto* placeholder = dynamic_cast<engine::Text*>(input.placeholder.Get())) {
        placeholder->SetText(DLocalizationManager::Instance()->GetLocalText(_keyNickname));
    }
}

void ScreenMenu::EndEditName(engine::InputField& input) {
    const std::string entered = input.GetText();
    if (entered.empty()) {
        ShowStoredNickname(input);
        return;
    }
    DataManager* data = DataManager::Instance();
    data->SetNewNickName(entered);
    // The field is filled from the profile, not from the typed text, so it shows the name as it
    // was actually stored.
    input.SetTextWithoutNotify(data->PlayerData().NickName);
    // The name can be edited with no match or no level present; the profile then has it and there
    // is nobody else to tell.
    if (FidgoGame* game = FidgoGame::Existing()) {
        if (LevelController* level = game->LevelController()) level->SetNewNamePlayer();
    }
}

void ScreenMenu::PlayGame() {
    // A press that arrives once the menu is no longer shown must not call Play on the match a
    // second time.
    if (!IsShowed()) return;
    UiSound::Play(_buttonClickAudioClip);
    if (FidgoGame* game = FidgoGame::Existing()) game->Play();
    GUIController::Instance()->HideScreen(this);
}

void ScreenMenu::OpenShop() {
    UiSound::Play(_buttonClickAudioClip);
    GUIController::Instance()->ShowScreen<ScreenShopSkin>(false);
}

void ScreenMenu::Setting() {
    UiSound::Play(_buttonClickAudioClip);
    GUIController::Instance()->ShowScreen<ScreenSetting>(false);
}

}  // namespace fidgo
