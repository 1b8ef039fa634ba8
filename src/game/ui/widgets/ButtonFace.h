#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace fidgo {

// The pressed look of a button: while it is held down its face shows the pressed picture and
// its content sinks a little, as a real key would.
class ButtonFace : public engine::Component {
public:
    engine::Ref<engine::Selectable> button;
    engine::Ref<engine::Image> face;
    std::string normalSprite;
    std::string pressedSprite;
    // Moved down by `pressDepth` canvas units while pressed.
    engine::Ref<engine::RectTransform> content;
    float pressDepth = 4.0f;

protected:
    void LateUpdate() override;

private:
    bool _shownPressed = false;
    glm::vec2 _restPosition{0.0f};
};

}  // namespace fidgo
