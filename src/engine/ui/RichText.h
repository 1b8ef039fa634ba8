#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

namespace engine {

// A label whose text carries markup. Only game-authored text belongs here; text typed by the
// player goes into a plain Text. Understood tags (names in any case, values optionally quoted):
//   <#rgb> <#rgba> <#rrggbb> <#rrggbbaa> or <color=#...> ... </color>   a coloured span
//   <link=ADDRESS> ... </link>                                           a tappable span
// Spans nest; a closing tag ends the innermost span of its kind (and is dropped when none is
// open). Anything else between angle brackets is shown as it stands.
class RichText : public Text, public PointerHandler {
public:
    // A stretch of plain text with one style. No colour: the label's own colour.
    struct Run {
        std::string text;
        std::optional<Color> color;
        std::string link;
        friend bool operator==(const Run&, const Run&) = default;
    };

    void SetText(const std::string& text) override;

    const std::vector<Run>& Runs() const { return _runs; }
    // The text without its markup, as it is shown.
    const std::string& PlainText() const { return _plainText; }
    bool HasLinks() const;
    // The link of code point `index` of the plain text; "" outside links.
    std::string LinkAtCharacter(std::size_t index) const;
    // The link under a canvas point, found through the character locator; "" when none.
    std::string LinkAt(const glm::vec2& canvasPoint) const;

    // Raised with the address when a tap ends on a link span.
    Event<const std::string&> onLinkClick;

    static std::vector<Run> Parse(std::string_view markup);

    // Finds the code point of the plain text under a canvas point (-1 for none). The renderer
    // installs one that knows its glyphs; until then an estimate with average advances, word
    // wrapping and the label's alignment serves. An empty locator restores the estimate.
    using CharacterLocator = std::function<int(const RichText&, const glm::vec2& canvasPoint)>;
    static void SetCharacterLocator(CharacterLocator locator);
    static int EstimateCharacterAt(const RichText& label, const glm::vec2& canvasPoint);

    bool HandlesPointer() const override { return HasLinks(); }
    void OnPointerClick(const PointerEventData& data) override;

private:
    std::vector<Run> _runs;
    std::string _plainText;
};

}  // namespace engine
