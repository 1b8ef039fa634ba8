#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/PolicyViewStyle.h"

namespace fidgo {

// One layout of the consent window. A tap on a link of the main text opens its address in the
// system browser.
class PolicyWindow : public engine::Component {
public:
    engine::Ref<engine::Image> windowImage;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::RichText> mainText;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Text> okText;

    const PolicyViewStyle& Style() const { return _style; }
    // Applies the window picture, the three text colours and the button picture to the parts
    // that exist.
    void SetStyle(const PolicyViewStyle& style);

protected:
    void Awake() override;

private:
    PolicyViewStyle _style;
};

}  // namespace fidgo
