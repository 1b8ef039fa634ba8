#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// A plain text label: what is set is shown as it stands, never parsed as markup.
class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    virtual void SetText(const std::string& text) { _text = text; }

    float fontSize = 32.0f;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;

protected:
    std::string _text;
};

}  // namespace engine
