#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/localization/LocalizedText.h"
#include "game/localization/LocalizedTextMP.h"

namespace fidgo {

// Localises a screen's labels once, when its object starts.
class GUILocalizationTool : public engine::Component {
public:
    std::vector<LocalizedText> localizedTexts;
    std::vector<LocalizedTextMP> localizedTextMPs;

    // Every plain label in array order, then every rich one.
    void Localize();

protected:
    void Start() override;
};

}  // namespace fidgo
