/*
 * Switches loading bubbles on or off by progress: with four bubbles the step is 0.2, so 0.5 lights
 * the first two and 0.8 is enough for all.
 */
#include "game/ui/screens/ProgressBubbles.h"

#include "engine/core/GameObject.h"

namespace fidgo {

void ProgressBubbles::ChangeVisualLoad(const std::vector<engine::Ref<engine::Image>>& bubbles, float value) {
    const float step = 1.0f / static_cast<float>(bubbles.size() + 1);
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        if (engine::Image* bubble = bubbles[i].Get()) {
            bubble->GetGameObject()->SetActive(value >= step * static_cast<float>(i + 1));
        }
    }
}

}  // namespace fidgo
