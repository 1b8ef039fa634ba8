#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace fidgo {

// The look of an on/off switch: the knob stands right and the track is lit while on, left and
// grey while off, with the state's word on the track.
class ToggleSwitch : public engine::Component {
public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Image> track;
    engine::Ref<engine::RectTransform> knob;
    engine::Ref<engine::Text> stateText;
    engine::Color onColor = engine::Color::White();
    engine::Color offColor = engine::Color::Black();
    // The knob's distance from the track's centre.
    float knobTravel = 36.0f;
    std::string onText;
    std::string offText;

protected:
    void Start() override { Refresh(true); }
    void LateUpdate() override { Refresh(false); }

private:
    void Refresh(bool force);

    bool _shownOn = false;
};

}  // namespace fidgo
