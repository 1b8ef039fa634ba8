#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/UiPalette.h"

namespace fidgo {

// Builds the pieces every screen is made of, in the game's one look: rounded white panels with
// an ink outline and a soft shadow, pill buttons with a darker lip that sink when pressed, round
// icon buttons, switches, ribbons for titles, and labels that shrink to fit their box. Only
// buttons, switches, text fields and backdrops meant to stop touches take them.
class UiFactory {
public:
    // Where a node is anchored in its parent; its pivot is the same point of itself.
    enum class Anchor { Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

    struct LabelStyle {
        float fontSize = 36.0f;
        engine::Color color = UiPalette::INK;
        engine::TextFaceType face = engine::TextFaceType::Regular;
        bool bold = false;
        engine::TextAlignment alignment = engine::TextAlignment::Center;
        bool wrap = false;
        // Shrinks down to `minFontSize` (0: half the size) to fit the box.
        bool bestFit = true;
        float minFontSize = 0.0f;
        bool ellipsis = false;
        float outlineWidth = 0.0f;
        engine::Color outlineColor = UiPalette::INK;
        glm::vec2 shadowOffset{0.0f};
    };
    // Titles and big numbers: the display face in white with an ink rim and a drop shadow.
    static LabelStyle Title(float fontSize, engine::Color rim = UiPalette::INK);
    // Button words: the display face in white with a rim of the button's dark colour.
    static LabelStyle ButtonText(float fontSize, engine::Color rim);
    // Running text: the regular face in ink, wrapped.
    static LabelStyle Body(float fontSize);

    struct ButtonParts {
        engine::Button* button = nullptr;
        engine::RectTransform* node = nullptr;
        engine::Image* face = nullptr;
        // What sinks when the button is pressed: its icon and label.
        engine::RectTransform* content = nullptr;
        engine::Text* label = nullptr;
    };

    // A root canvas filling the screen, fitted to it as the screens' data says; later sorting
    // orders draw over earlier ones.
    static engine::RectTransform* Canvas(const std::string& name, int sortingOrder);
    static engine::RectTransform* Node(engine::Transform* parent, const std::string& name, Anchor anchor,
                                       glm::vec2 position, glm::vec2 size);
    // A node filling its parent.
    static engine::RectTransform* Fill(engine::Transform* parent, const std::string& name);

    // A plain rounded panel on `node`; outline and shadow 0 draw none.
    static engine::Image* Panel(engine::RectTransform* node, engine::Color color, float radius, float outline = 0.0f,
                                engine::Color outlineColor = UiPalette::INK, float shadow = 0.0f);
    static engine::Image* Picture(engine::Transform* parent, const std::string& name, const std::string& sprite,
                                  Anchor anchor, glm::vec2 position, glm::vec2 size,
                                  engine::Color color = engine::Color::White());
    static engine::Text* Label(engine::Transform* parent, const std::string& name, Anchor anchor, glm::vec2 position,
                               glm::vec2 size, const LabelStyle& style);
    // A label that shows the text of `key` in the device's language once it starts.
    static engine::Text* LocalLabel(engine::Transform* parent, const std::string& name, const std::string& key,
                                    Anchor anchor, glm::vec2 position, glm::vec2 size, const LabelStyle& style);
    static void Localize(engine::Text& label, const std::string& key);
    // A full-screen dark veil that stops every touch to what lies below.
    static engine::Image* Dim(engine::Transform* parent);
    // The sky backdrop of the worlds without an arena.
    static void Backdrop(engine::Transform* parent);

    // A pill of `color` with a lip of `edge`; `icon` (a sprite, may be empty) stands left of the
    // label, which shows the text of `key` (may be empty).
    static ButtonParts PillButton(engine::Transform* parent, const std::string& name, Anchor anchor, glm::vec2 position,
                                  glm::vec2 size, engine::Color color, engine::Color edge, const std::string& icon,
                                  const std::string& key, float labelSize);
    // The label of a pill button: right of its icon when it has one, else across its face.
    static engine::Text* PillLabel(const ButtonParts& parts, bool hasIcon, const LabelStyle& style);
    // A round button with an icon.
    static ButtonParts RoundButton(engine::Transform* parent, const std::string& name, Anchor anchor,
                                   glm::vec2 position, float diameter, engine::Color color, engine::Color edge,
                                   const std::string& icon);
    // A button that is only its words.
    static ButtonParts TextButton(engine::Transform* parent, const std::string& name, Anchor anchor, glm::vec2 position,
                                  glm::vec2 size, const std::string& key, const LabelStyle& style);
    // An on/off switch with the words of "settings_on" and "settings_off" on its track.
    static engine::Toggle* Switch(engine::Transform* parent, const std::string& name, Anchor anchor, glm::vec2 position);
    // A ribbon of `color` holding a title label; returns the label.
    static engine::Text* Ribbon(engine::Transform* parent, const std::string& name, Anchor anchor, glm::vec2 position,
                                glm::vec2 size, engine::Color color, engine::Color edge, float fontSize);
    // A white window with an ink outline and a drop shadow.
    static engine::RectTransform* Window(engine::Transform* parent, const std::string& name, glm::vec2 size);

    static constexpr float OUTLINE = 5.0f;
    // A pill's icon and its margins, in shares of its height.
    static constexpr float ICON_SHARE = 0.62f;
    static constexpr float PAD_SHARE = 0.3f;
    static constexpr float LIP = 8.0f;
};

}  // namespace fidgo
