/*
 * Builds the nodes of the screens and the components on them. Node and Fill make the rectangles,
 * Panel, Picture and Label each put one graphic on a rectangle, and the builders of buttons,
 * switches, ribbons and windows stack these pieces. Panel, Picture and Label turn raycastTarget
 * off, and a builder that wants touches turns it on for one image afterwards. Nothing is
 * remembered between calls: the caller gets plain pointers into the tree under the parent it gave,
 * and connects its own handlers to them.
 */
#include "game/content/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/content/ScreensConfig.h"
#include "game/content/UiSprites.h"
#include "game/localization/DLocalizationManager.h"
#include "game/localization/DLocalizeMe.h"
#include "game/ui/framework/CanvasFit.h"
#include "game/ui/widgets/ButtonFace.h"
#include "game/ui/widgets/ToggleSwitch.h"

namespace fidgo {
namespace {

// Gives the anchor as shares of the parent's box, with x from left to right and y from bottom to
// top: TopLeft is {0, 1} and BottomRight is {1, 0}.
glm::vec2 AnchorPoint(UiFactory::Anchor anchor) {
    switch (anchor) {
        case UiFactory::Anchor::Center: return {0.5f, 0.5f};
        case UiFactory::Anchor::Top: return {0.5f, 1.0f};
        case UiFactory::Anchor::Bottom: return {0.5f, 0.0f};
        case UiFactory::Anchor::Left: return {0.0f, 0.5f};
        case UiFactory::Anchor::Right: return {1.0f, 0.5f};
        case UiFactory::Anchor::TopLeft: return {0.0f, 1.0f};
        case UiFactory::Anchor::TopRight: return {1.0f, 1.0f};
        case UiFactory::Anchor::BottomLeft: return {0.0f, 0.0f};
        case UiFactory::Anchor::BottomRight: return {1.0f, 0.0f};
    }
    // Reached only by a value that is none of the enumerators, since every case returns; such a
    // value counts as Center.
    return {0.5f, 0.5f};
}

// One softness for every panel shadow, whatever its offset; Panel uses it only when a shadow is
// asked for.
constexpr float SHADOW_SOFTNESS = 14.0f;

}  // namespace

// Fields not set here keep the defaults of LabelStyle, so a title is centred, stays on one line
// and shrinks to fit its box.
UiFactory::LabelStyle UiFactory::Title(float fontSize, engine::Color rim) {
    LabelStyle style;
    style.fontSize = fontSize;
    style.color = UiPalette::TEXT_LIGHT;
    style.face = engine::TextFaceType::Display;
    style.outlineWidth = 0.14f;
    style.outlineColor = rim;
    style.shadowOffset = {0.0f, -4.0f};
    return style;
}

// Starts from Title, so a change to the title's face or colour reaches every button too; only the
// rim and the shadow are made smaller.
UiFactory::LabelStyle UiFactory::ButtonText(float fontSize, engine::Color rim) {
    LabelStyle style = Title(fontSize, rim);
    style.outlineWidth = 0.09f;
    style.shadowOffset = {0.0f, -3.0f};
    return style;
}

// Wrapping is added to the default bestFit, so long text may both break into lines and shrink,
// down to half of `fontSize`.
UiFactory::LabelStyle UiFactory::Body(float fontSize) {
    LabelStyle style;
    style.fontSize = fontSize;
    style.wrap = true;
    return style;
}

// The same fit values go to two components, CanvasFit and Canvas, and the node also starts at the
// reference size. Children laid out right after this call therefore have a sensible parent size to
// work with.
engine::RectTransform* UiFactory::Canvas(const std::string& name, int sortingOrder) {
    engine::RectTransform* node = engine::RectTransform::CreateNode(name);
    auto* canvas = node->GetGameObject()->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* fit = node->GetGameObject()->AddComponent<CanvasFit>();
    const ScreensConfig& config = ScreensConfig::Get();
    fit->referenceResolution = config.ReferenceResolution();
    fit->matchWidthOrHeight = config.MatchWidthOrHeight();
    fit->wideMatchWidthOrHeight = config.WideMatchWidthOrHeight();
    // Copied from the fit so that the two components begin in agreement. The match for wide
    // screens goes to the fit alone.
    canvas->referenceResolution = fit->referenceResolution;
    canvas->matchWidthOrHeight = fit->matchWidthOrHeight;
    node->sizeDelta = fit->referenceResolution;
    return node;
}

// Both anchors are one point, so `size` is the node's real size and does not follow the parent.
// The pivot is that same point, so positions count inward from the matching edge or corner:
// TopRight with position {-20, -20} leaves a gap of 20 at the top and at the right.
engine::RectTransform* UiFactory::Node(engine::Transform* parent, const std::string& name, Anchor anchor,
                                       glm::vec2 position, glm::vec2 size) {
    engine::RectTransform* node = engine::RectTransform::CreateNode(name, parent);
    const glm::vec2 point = AnchorPoint(anchor);
    node->SetAnchors(point, point);
    node->pivot = point;
    node->anchoredPosition = position;
    node->sizeDelta = size;
    return node;
}

// The node takes its size from the parent. A caller can still shift it as a whole through
// anchoredPosition, which is how the button lips are lowered.
engine::RectTransform* UiFactory::Fill(engine::Transform* parent, const std::string& name) {
    engine::RectTransform* node = engine::RectTransform::CreateNode(name, parent);
    node->Stretch();
    return node;
}

// Adds a new image to an existing node, so call it once for a node. Touches are off in the result;
// callers that need them set raycastTarget on the returned image.
engine::Image* UiFactory::Panel(engine::RectTransform* node, engine::Color color, float radius, float outline,
                                engine::Color outlineColor, float shadow) {
    auto* image = node->GetGameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = radius;
    image->outlineWidth = outline;
    image->outlineColor = outlineColor;
    // With a shadow of 0 the image keeps its own default shadow fields. A positive value is the
    // drop in units: 16 gives the offset {0, -16}.
    if (shadow > 0) {
        image->shadowColor = UiPalette::SHADOW;
        image->shadowOffset = {0.0f, -shadow};
        image->shadowSoftness = SHADOW_SOFTNESS;
    }
    image->raycastTarget = false;
    return image;
}

// preserveAspect keeps the sprite's proportions, so `size` is the box it must fit in and not
// always the size it is drawn at.
engine::Image* UiFactory::Picture(engine::Transform* parent, const std::string& name, const std::string& sprite,
                                  Anchor anchor, glm::vec2 position, glm::vec2 size, engine::Color color) {
    auto* image = Node(parent, name, anchor, position, size)->GetGameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// Makes the node and copies the style field by field. A field added to LabelStyle has no effect
// until it is copied here as well. The text itself is left for the caller or for Localize to set.
engine::Text* UiFactory::Label(engine::Transform* parent, const std::string& name, Anchor anchor, glm::vec2 position,
                               glm::vec2 size, const LabelStyle& style) {
    auto* label = Node(parent, name, anchor, position, size)->GetGameObject()->AddComponent<engine::Text>();
    label->fontSize = style.fontSize;
    label->color = style.color;
    label->face = style.face;
    label->bold = style.bold;
    label->alignment = style.alignment;
    label->wrap = style.wrap;
    label->bestFit = style.bestFit;
    // Zero stands for half the font size: a style of 36 may shrink to 18 and no further.
    label->minFontSize = style.minFontSize > 0 ? style.minFontSize : style.fontSize * 0.5f;
    label->ellipsis = style.ellipsis;
    label->outlineWidth = style.outlineWidth;
    label->outlineColor = style.outlineColor;
    label->shadowOffset = style.shadowOffset;
    label->raycastTarget = false;
    return label;
}

// The text is not set here; the label only gets a component holding the key. Each call adds
// another one, so call it once for a label.
void UiFactory::Localize(engine::Text& label, const std::string& key) {
    label.GetGameObject()->AddComponent<DLocalizeMe>()->code = key;
}

engine::Text* UiFactory::LocalLabel(engine::Transform* parent, const std::string& name, const std::string& key,
                                    Anchor anchor, glm::vec2 position, glm::vec2 size, const LabelStyle& style) {
    engine::Text* label = Label(parent, name, anchor, position, size, style);
    Localize(*label, key);
    return label;
}

// Square corners and no outline let the veil reach the parent's edges. It covers only `parent`, so
// that must span the screen for the veil to do so.
engine::Image* UiFactory::Dim(engine::Transform* parent) {
    engine::Image* veil = Panel(Fill(parent, "Dim"), UiPalette::DIM, 0.0f);
    veil->raycastTarget = true;
    return veil;
}

// Two layers: the sky takes the touches, and the glow, a gradient tinted with the light sky
// colour, is its child and lets them through.
void UiFactory::Backdrop(engine::Transform* parent) {
    engine::Image* sky = Panel(Fill(parent, "Sky"), UiPalette::SKY, 0.0f);
    sky->raycastTarget = true;
    engine::RectTransform* glow = Fill(sky->GetTransform(), "Glow");
    auto* light = glow->GetGameObject()->AddComponent<engine::Image>();
    light->sprite = UiSprites::GRADIENT;
    light->color = UiPalette::SKY_LIGHT;
    light->raycastTarget = false;
}

// Stacks lip, face and content as siblings in that order, since the lip has to lie under the face
// and the icon and words over it. The lip and face have the full size of the node, and the lip
// shows only because it sits LIP units lower.
UiFactory::ButtonParts UiFactory::PillButton(engine::Transform* parent, const std::string& name, Anchor anchor,
                                             glm::vec2 position, glm::vec2 size, engine::Color color, engine::Color edge,
                                             const std::string& icon, const std::string& key, float labelSize) {
    ButtonParts parts;
    parts.node = Node(parent, name, anchor, position, size);
    // The lip: the button's dark colour showing below its face.
    engine::RectTransform* lip = Fill(parts.node, "Lip");
    lip->anchoredPosition = {0.0f, -LIP};
    // A radius of half the height makes the ends full half circles: a height of 100 gives 50.
    Panel(lip, edge, size.y * 0.5f, 0.0f, edge, 6.0f);
    engine::RectTransform* faceNode = Fill(parts.node, "Face");
    parts.face = faceNode->GetGameObject()->AddComponent<engine::Image>();
    parts.face->sprite = UiSprites::PILL;
    parts.face->color = color;
    parts.face->cornerRadius = size.y * 0.5f;
    parts.face->outlineWidth = 3.0f;
    parts.face->outlineColor = edge;

    parts.content = Fill(parts.node, "Content");
    const bool hasIcon = !icon.empty();
    if (hasIcon) {
        // At a height of 100 the icon is 62 square and starts 30 from the left edge.
        const float iconSize = size.y * ICON_SHARE;
        Picture(parts.content, "Icon", icon, Anchor::Left, {size.y * PAD_SHARE, 0.0f}, {iconSize, iconSize});
    }
    // With an empty key no label is made and parts.label stays null, so callers must not use it
    // unchecked. They can add one later with PillLabel.
    if (!key.empty()) {
        parts.label = PillLabel(parts, hasIcon, ButtonText(labelSize, edge));
        Localize(*parts.label, key);
    }
    parts.button = parts.node->GetGameObject()->AddComponent<engine::Button>();
    parts.button->targetGraphic = parts.face;
    // The face alone takes the touches for the whole button; the icon and label have theirs turned
    // off.
    parts.face->raycastTarget = true;
    // ButtonFace gets the content node as well as the two sprites, so that icon and words can move
    // together with the pressed face.
    auto* look = parts.node->GetGameObject()->AddComponent<ButtonFace>();
    look->button = parts.button;
    look->face = parts.face;
    look->normalSprite = UiSprites::PILL;
    look->pressedSprite = UiSprites::PILL_PRESSED;
    look->content = parts.content;
    return parts;
}

// Works from the node's sizeDelta, which is the true size only for nodes made by Node. For a pill
// of 300 by 100 with an icon, pad is 30 and left is 30 + 62 + 8 = 100, leaving a label 170 wide
// and 80 high; without an icon it starts at 30 and is 240 wide.
engine::Text* UiFactory::PillLabel(const ButtonParts& parts, bool hasIcon, const LabelStyle& style) {
    const glm::vec2 size = parts.node->sizeDelta;
    const float pad = size.y * PAD_SHARE;
    const float left = hasIcon ? pad + size.y * ICON_SHARE + 8.0f : pad;
    return Label(parts.content, "Label", Anchor::Left, {left, 2.0f}, {size.x - left - pad, size.y * 0.8f}, style);
}

// Built like the pill, but the face is a plain panel whose radius of half the diameter makes it a
// circle. ButtonFace gets no face and no sprites here, only the content, and parts.label stays
// null.
UiFactory::ButtonParts UiFactory::RoundButton(engine::Transform* parent, const std::string& name, Anchor anchor,
                                              glm::vec2 position, float diameter, engine::Color color, engine::Color edge,
                                              const std::string& icon) {
    ButtonParts parts;
    parts.node = Node(parent, name, anchor, position, {diameter, diameter});
    engine::RectTransform* lip = Fill(parts.node, "Lip");
    // Three quarters of the pill's lip: 8 * 0.75 = 6 units.
    lip->anchoredPosition = {0.0f, -LIP * 0.75f};
    Panel(lip, edge, diameter * 0.5f, 0.0f, edge, 5.0f);
    engine::RectTransform* faceNode = Fill(parts.node, "Face");
    parts.face = Panel(faceNode, color, diameter * 0.5f, 3.0f, edge);
    parts.face->raycastTarget = true;
    parts.content = Fill(parts.node, "Content");
    Picture(parts.content, "Icon", icon, Anchor::Center, {0.0f, 0.0f}, glm::vec2(diameter * 0.6f));
    parts.button = parts.node->GetGameObject()->AddComponent<engine::Button>();
    parts.button->targetGraphic = parts.face;
    auto* look = parts.node->GetGameObject()->AddComponent<ButtonFace>();
    look->button = parts.button;
    look->content = parts.content;
    return parts;
}

// Has no lip and no visible face: parts.face is the clear panel, so recolouring it would put a box
// over the words.
UiFactory::ButtonParts UiFactory::TextButton(engine::Transform* parent, const std::string& name, Anchor anchor,
                                             glm::vec2 position, glm::vec2 size, const std::string& key,
                                             const LabelStyle& style) {
    ButtonParts parts;
    parts.node = Node(parent, name, anchor, position, size);
    parts.content = Fill(parts.node, "Content");
    parts.label = LocalLabel(parts.content, "Label", key, Anchor::Center, {0.0f, 0.0f}, size, style);
    // The words take the touch: a clear panel over the whole button.
    parts.face = Panel(Fill(parts.node, "Hit"), engine::Color::Clear(), 0.0f);
    parts.face->raycastTarget = true;
    parts.button = parts.node->GetGameObject()->AddComponent<engine::Button>();
    // The visible words are the button's graphic, while the clear panel only catches touches.
    parts.button->targetGraphic = parts.label;
    auto* look = parts.node->GetGameObject()->AddComponent<ButtonFace>();
    look->button = parts.button;
    look->content = parts.content;
    return parts;
}

// The size is fixed, and the knob and its travel are worked out from it. The switch comes back
// without a handler or a chosen state.
engine::Toggle* UiFactory::Switch(engine::Transform* parent, const std::string& name, Anchor anchor, glm::vec2 position) {
    const glm::vec2 size{150.0f, 72.0f};
    engine::RectTransform* node = Node(parent, name, anchor, position, size);
    engine::Image* track = Panel(node, UiPalette::SWITCH_OFF, size.y * 0.5f, 3.0f, UiPalette::INK);
    track->sprite = UiSprites::TOGGLE_TRACK;
    track->raycastTarget = true;
    LabelStyle words = ButtonText(24.0f, UiPalette::INK);
    words.outlineWidth = 0.1f;
    engine::Text* state = Label(node, "State", Anchor::Center, {0.0f, 0.0f}, {size.x - 36.0f, size.y}, words);
    // The knob is 72 - 12 = 60 across, which leaves 6 units of track above and below it.
    engine::RectTransform* knobNode = Node(node, "Knob", Anchor::Center, {0.0f, 0.0f}, glm::vec2(size.y - 12.0f));
    engine::Image* knob = Panel(knobNode, UiPalette::PANEL, (size.y - 12.0f) * 0.5f, 3.0f, UiPalette::INK, 3.0f);
    knob->sprite = UiSprites::TOGGLE_KNOB;

    auto* toggle = node->GetGameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic = track;
    auto* look = node->GetGameObject()->AddComponent<ToggleSwitch>();
    look->toggle = toggle;
    look->track = track;
    look->knob = knobNode;
    look->stateText = state;
    look->onColor = UiPalette::GREEN;
    look->offColor = UiPalette::SWITCH_OFF;
    // (150 - 72) / 2 = 39. A knob centre 39 from the middle puts its edge at 39 + 30 = 69, 6 short
    // of the track's end at 75, which matches the gap above and below.
    look->knobTravel = (size.x - size.y) * 0.5f;
    // One label has to show two words in turn, so both are looked up now as plain text; Localize
    // ties a label to a single key.
    look->onText = DLocalizationManager::Instance()->GetLocalText("settings_on");
    look->offText = DLocalizationManager::Instance()->GetLocalText("settings_off");
    return toggle;
}

// The returned label has no text yet. Its box leaves out the round ends: a ribbon of 600 by 100
// gives it 540 by 86. A title that is still too long after shrinking may end in an ellipsis.
engine::Text* UiFactory::Ribbon(engine::Transform* parent, const std::string& name, Anchor anchor, glm::vec2 position,
                                glm::vec2 size, engine::Color color, engine::Color edge, float fontSize) {
    engine::RectTransform* node = Node(parent, name, anchor, position, size);
    engine::RectTransform* lip = Fill(node, "Lip");
    lip->anchoredPosition = {0.0f, -LIP};
    Panel(lip, edge, size.y * 0.5f, 0.0f, edge, 8.0f);
    Panel(Fill(node, "Face"), color, size.y * 0.5f, 4.0f, edge);
    LabelStyle style = Title(fontSize, edge);
    style.ellipsis = true;
    return Label(node, "Title", Anchor::Center, {0.0f, 2.0f}, {size.x - size.y * 0.6f, size.y * 0.86f}, style);
}

// The panel takes touches, so a tap on an empty part of the window stops there. Callers add their
// content as children of the returned node.
engine::RectTransform* UiFactory::Window(engine::Transform* parent, const std::string& name, glm::vec2 size) {
    engine::RectTransform* node = Node(parent, name, Anchor::Center, {0.0f, 0.0f}, size);
    Panel(node, UiPalette::PANEL, 48.0f, OUTLINE + 1.0f, UiPalette::INK, 16.0f)->raycastTarget = true;
    return node;
}

}  // namespace fidgo
