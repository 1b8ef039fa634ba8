/*
 * Does the same lookup and guarded write for a rich label.
 */
#include "game/localization/LocalizedTextMP.h"

namespace fidgo {

void LocalizedTextMP::Localize() {
    const std::string local = LocalText();
    if (engine::RichText* label = text.Get()) label->SetText(local);
}

}  // namespace fidgo
