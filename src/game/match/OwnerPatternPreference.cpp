/*
 * Reads and writes one on/off choice as an integer preference; a stored value other than 0 reads
 * as on.
 */
#include "game/match/OwnerPatternPreference.h"

#include "engine/device/Preferences.h"

namespace fidgo {

bool OwnerPatternPreference::IsAlwaysOn() { return engine::Preferences::GetInt(PREFERENCE_KEY, 0) != 0; }

void OwnerPatternPreference::SetAlwaysOn(bool on) { engine::Preferences::SetInt(PREFERENCE_KEY, on ? 1 : 0); }

}  // namespace fidgo
