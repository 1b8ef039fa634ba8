#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };
// Regular: the body face. Display: the rounded face of titles and buttons (the regular face
// stands in where it is not installed).
enum class TextFaceType { Regular, Display };

// A plain text label: what is set is shown as it stands, never parsed as markup, so text typed
// by the player belongs here. Sizes are in canvas units.
class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    // Clears the marked range.
    virtual void SetText(const std::string& text) {
        _text = text;
        _marked = {};
    }

    // A stretch of the text shown marked (lighter and underlined): what an input method is still
    // composing in a text field. Byte offsets of the text on code point boundaries; an empty
    // range marks nothing. The range is clamped to the text.
    struct MarkedRange {
        std::size_t start = 0;
        std::size_t length = 0;
        friend bool operator==(const MarkedRange&, const MarkedRange&) = default;
    };
    const MarkedRange& Marked() const { return _marked; }
    void SetMarked(std::size_t start, std::size_t length);

    float fontSize = 32.0f;
    TextAlignment alignment = TextAlignment::Center;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
    bool bold = false;
    // Long lines wrap at word boundaries inside the rect's width; otherwise they overflow it.
    bool wrap = true;
    // Shrink the font, down to `minFontSize`, until the text fits the rect.
    bool bestFit = false;
    float minFontSize = 10.0f;
    // A label in the world shrinks when nearer than this allows: an em spans at most this many
    // radians of the view (0: no limit).
    float maxEmAngle = 0.0f;
    TextFaceType face = TextFaceType::Regular;
    // A line that does not fit the rect's width (after any best fit) is cut and ends with "…".
    bool ellipsis = false;
    float lineSpacing = 1.0f;
    // A rim around the glyphs, `outlineWidth` ems wide (0: none), and a drop shadow offset by
    // `shadowOffset` canvas units (zero: none).
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
    glm::vec2 shadowOffset{0.0f, 0.0f};

    ~Text() override;

    // The labels that are active and enabled, in the order they became so (for drawing).
    static const std::vector<Text*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::string _text;

private:
    MarkedRange _marked;
};

}  // namespace engine
