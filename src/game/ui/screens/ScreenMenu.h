#pragma once

#include "game/ui/framework/GUIScreen.h"

namespace fidgo {

// The main menu over the arena: nickname, Play, settings and the skin shop.
class ScreenMenu : public GUIScreen {};

}  // namespace fidgo
