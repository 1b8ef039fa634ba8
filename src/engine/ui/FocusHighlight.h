#pragma once

#include <array>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// The picture of the keyboard and pad focus: a frame of four plain bars around the target
// widget (an image's colour fades its outline with its fill, so an outline alone would not
// show), placed over it after every frame's animations (LateUpdate) and pulsing gently in
// unscaled time, so it keeps pulsing over a game that stands still. It is drawn on a canvas of
// its own above every other and never takes touches. Nothing shows without a target, or while
// the target is not active in the hierarchy.
class FocusHighlight : public Component {
public:
    static constexpr int SORTING_ORDER = 30000;
    // Canvas units between the widget's edge and the frame's outer edge, and the bars' width.
    static constexpr float PADDING = 10.0f;
    static constexpr float BAR_WIDTH = 6.0f;
    static constexpr float PULSE_SECONDS = 1.2f;
    // The bars' alpha swings between this and 1.
    static constexpr float PULSE_LOW_ALPHA = 0.55f;
    // A warm orange that stands out on the white panels and on the sky alike, with a soft dark
    // shadow for the light backgrounds.
    static constexpr Color COLOR{1.0f, 0.62f, 0.08f, 1.0f};
    static constexpr Color SHADOW_COLOR{0.1f, 0.05f, 0.2f, 0.45f};

    // A new picture in the persistent world: its canvas with this component, the frame and its
    // bars.
    static FocusHighlight* Create();

    Selectable* Target() const { return _target.Get(); }
    void SetTarget(Selectable* target);
    // The frame's node (its rect is the picture's outer edge) and whether it shows.
    RectTransform* Frame() const { return _frame.Get(); }
    bool IsShowing() const;
    // The bars' alpha now.
    float Alpha() const;

protected:
    void LateUpdate() override;

private:
    void Show(bool show);

    Ref<Selectable> _target;
    Ref<RectTransform> _frame;
    std::array<Ref<Image>, 4> _bars;
};

}  // namespace engine
