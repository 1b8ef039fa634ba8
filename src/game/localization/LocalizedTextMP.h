#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"
#include "game/localization/Localized.h"

namespace fidgo {

// A rich text label taking the text of its key (the table's markup is kept).
class LocalizedTextMP : public Localized {
public:
    engine::Ref<engine::RichText> text;

    // A label that is gone gets the lookup and no write.
    void Localize() override;
};

}  // namespace fidgo
