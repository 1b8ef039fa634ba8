#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/localization/Localized.h"

namespace fidgo {

// A plain text label taking the text of its key.
class LocalizedText : public Localized {
public:
    engine::Ref<engine::Text> text;

    // A label that is gone gets the lookup and no write.
    void Localize() override;
};

}  // namespace fidgo
