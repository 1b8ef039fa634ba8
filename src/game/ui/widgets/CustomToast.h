#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace fidgo {

// A short message over everything: it fades in over animaTime, stays showTime and fades out.
// A second message during a running one restarts it from transparent with the new text.
class CustomToast : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> text;
    float showTime = 0.8f;
    float animaTime = 0.2f;

    void Show(const std::string& message);

protected:
    void Start() override;
};

}  // namespace fidgo
