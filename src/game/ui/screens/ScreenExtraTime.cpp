/*
 * Adds the offered seconds to the base offer by formatting them into a localized label.
 */
#include "game/ui/screens/ScreenExtraTime.h"

#include "game/localization/DLocalizationManager.h"
#include "game/ui/framework/StringParser.h"

namespace fidgo {

void ScreenExtraTime::Awake() {
    // This override replaces the base one, which binds the buttons and hides the decline button.
    ScreenExtraOffer::Awake();
    if (engine::Text* label = _addTimeText.Get()) {
        const std::string pattern = DLocalizationManager::Instance()->GetLocalText(_addTimeKey);
        label->SetText(StringParser::Format(pattern, StringParser::FloatText(_addTime)));
    }
}

}  // namespace fidgo
