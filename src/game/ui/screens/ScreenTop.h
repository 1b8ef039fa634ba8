#pragma once

#include "game/ui/framework/GUIScreen.h"

namespace fidgo {

// The top bar with the money counter.
class ScreenTop : public GUIScreen {};

}  // namespace fidgo
