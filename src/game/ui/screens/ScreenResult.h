#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace fidgo {

// What the result screens share.
class ScreenResult {
public:
    // Stops the group's tweens and makes it transparent and untouchable at once.
    static void HideGroup(engine::CanvasGroup* group);
    // Stops the group's tweens and fades it in over `duration`; it takes touches from the start.
    static void FadeInGroup(engine::CanvasGroup* group, float duration);
    // The title pattern of `key` with the number of the level just played (the profile's level
    // index + 1).
    static std::string LevelTitle(const std::string& key);
};

}  // namespace fidgo
