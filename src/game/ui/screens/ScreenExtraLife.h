#pragma once

#include "game/ui/screens/ScreenExtraOffer.h"

namespace fidgo {

// The offer of an extra life after a fall: the player comes back on its spawn point.
class ScreenExtraLife : public ScreenExtraOffer {};

}  // namespace fidgo
