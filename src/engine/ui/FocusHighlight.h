#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace engine {

// The picture of the keyboard and pad focus: a rounded outline with no fill around the target
// widget, placed over it after every frame's animations (LateUpdate) and pulsing gently in
// unscaled time, so it keeps pulsing over a game that stands still. It is drawn on a canvas of
// its own above every other and never takes touches. Nothing shows without a target, or while
// the target is not active in the hierarchy.
class FocusHighlight : public Component {
public:
    static constexpr int SORTING_ORDER = 30000;
    // Canvas units between the widget's edge and the outline's outer edge.
    static constexpr float PADDING = 8.0f;
    static constexpr float OUTLINE_WIDTH = 5.0f;
    static constexpr float PULSE_SECONDS = 1.2f;
    // The outline's alpha swings between this and 1.
    static constexpr float PULSE_LOW_ALPHA = 0.55f;
    static constexpr Color COLOR{1.0f, 0.84f, 0.22f, 1.0f};

    // A new picture in the persistent world: the canvas node with this component and the image.
    static FocusHighlight* Create();

    Selectable* Target() const { return _target.Get(); }
    void SetTarget(Selectable* target);
    Image* Picture() const { return _picture.Get(); }

protected:
    void LateUpdate() override;

private:
    Ref<Selectable> _target;
    Ref<Image> _picture;
};

}  // namespace engine
