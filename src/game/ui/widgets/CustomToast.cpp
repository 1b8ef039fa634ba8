/*
 * Shows one message at a time by running a fade sequence on a canvas group, replacing the sequence
 * of the message before.
 */
#include "game/ui/widgets/CustomToast.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

namespace fidgo {

void CustomToast::Start() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.0f;
}

void CustomToast::Show(const std::string& message) {
    engine::Tweens::Kill(static_cast<const engine::Object*>(this));
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group != nullptr) group->alpha = 0.0f;
    if (engine::Text* label = text.Get()) label->SetText(message);
    if (group == nullptr) return;
    // With the defaults a message lasts 0.2 + 0.8 + 0.2 = 1.2 s. The sequence is targeted at this
    // component because Show stops the previous one by that target.
    engine::Tweens::NewSequence()
        .Append(engine::UITweens::Fade(*group, 1.0f, animaTime))
        .AppendInterval(showTime)
        .Append(engine::UITweens::Fade(*group, 0.0f, animaTime))
        .SetTarget(this);
}

}  // namespace fidgo
