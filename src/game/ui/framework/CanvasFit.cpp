/*
 * Picks the canvas match from the screen's aspect ratio and, since it runs every frame, writes to
 * the canvas only the values that differ.
 */
#include "game/ui/framework/CanvasFit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace fidgo {

float CanvasFit::MatchFor(const glm::vec2& screenSize) const {
    // Avoids dividing by a zero height.
    if (screenSize.y <= 0 || referenceResolution.y <= 0) return matchWidthOrHeight;
    // The default reference has aspect 0.5625: a 1080x2400 screen (0.45) matches the width, a
    // 1920x1080 one (1.78) the height.
    const bool wider = screenSize.x / screenSize.y > referenceResolution.x / referenceResolution.y;
    return wider ? wideMatchWidthOrHeight : matchWidthOrHeight;
}

void CanvasFit::Apply() {
    auto* canvas = GetComponent<engine::Canvas>();
    if (canvas == nullptr) return;
    const float match = MatchFor(engine::Canvas::ScreenSize());
    if (canvas->referenceResolution != referenceResolution) canvas->referenceResolution = referenceResolution;
    if (canvas->matchWidthOrHeight != match) canvas->matchWidthOrHeight = match;
}

}  // namespace fidgo
