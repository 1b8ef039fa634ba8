/*
 * Looks the key up afresh at each call, so nothing is cached here.
 */
#include "game/localization/Localized.h"

#include "game/localization/DLocalizationManager.h"

namespace fidgo {

std::string Localized::LocalText() const { return DLocalizationManager::Instance()->GetLocalText(key); }

}  // namespace fidgo
