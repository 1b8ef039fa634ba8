/*
 * Start fills the labels through Localize; after a change of language Localize must be called
 * again.
 */
#include "game/localization/GUILocalizationTool.h"

namespace fidgo {

void GUILocalizationTool::Start() { Localize(); }

void GUILocalizationTool::Localize() {
    for (LocalizedText& label : localizedTexts) label.Localize();
    for (LocalizedTextMP& label : localizedTextMPs) label.Localize();
}

}  // namespace fidgo
