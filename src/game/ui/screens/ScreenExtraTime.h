#pragma once

#include "game/ui/screens/ScreenExtraOffer.h"

namespace fidgo {

// The offer of 15 more seconds after the timer ran out.
class ScreenExtraTime : public ScreenExtraOffer {};

}  // namespace fidgo
