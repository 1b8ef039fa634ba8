/*
 * Writes the current text of the key into a plain label.
 */
#include "game/localization/LocalizedText.h"

namespace fidgo {

void LocalizedText::Localize() {
    const std::string local = LocalText();
    if (engine::Text* label = text.Get()) label->SetText(local);
}

}  // namespace fidgo
