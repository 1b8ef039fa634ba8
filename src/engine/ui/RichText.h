#pragma once

#include "engine/ui/Text.h"

namespace engine {

// A label whose text carries markup: colour spans ("<#0099ff>...</color>", "<color=#rrggbb>")
// and link spans ("<link=ADDRESS>...</link>"). Only game-authored text belongs here; text typed
// by the player goes into a plain Text.
class RichText : public Text {};

}  // namespace engine
