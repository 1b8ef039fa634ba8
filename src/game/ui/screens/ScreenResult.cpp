/*
 * Gives the result screens their shared steps: switching a canvas group off at once, fading it
 * back in, and building the level title from the profile.
 */
#include "game/ui/screens/ScreenResult.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/localization/DLocalizationManager.h"
#include "game/profile/DataManager.h"
#include "game/ui/framework/StringParser.h"

namespace fidgo {

void ScreenResult::HideGroup(engine::CanvasGroup* group) {
    if (group == nullptr) return;
    // A fade still running would keep writing alpha and bring the group back into view.
    engine::Tweens::Kill(static_cast<const engine::Object*>(group));
    group->alpha = 0.0f;
    group->interactable = false;
}

void ScreenResult::FadeInGroup(engine::CanvasGroup* group, float duration) {
    if (group == nullptr) return;
    engine::Tweens::Kill(static_cast<const engine::Object*>(group));
    group->interactable = true;
    engine::UITweens::Fade(*group, 1.0f, duration);
}

std::string ScreenResult::LevelTitle(const std::string& key) {
    // A stored level index of 4 gives a title with 5.
    const int level = DataManager::Instance()->LastLevel() + 1;
    return StringParser::Format(DLocalizationManager::Instance()->GetLocalText(key), std::to_string(level));
}

}  // namespace fidgo
