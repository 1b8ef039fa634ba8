/*
 * Makes the nodes, rounded images and labels that the break and its scene are put together from.
 * Node and Fill create and place an empty rect, while Panel and Label add a graphic to a rect that
 * already exists, so callers place first and draw second.
 */
#include "engine/sdk/VideoBreakParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Since the pivot follows the anchor, the position is an inset from that edge: anchor {1, 0.5}
// with x -30 leaves 30 units free at the parent's right.
RectTransform* VideoBreakParts::Node(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                     glm::vec2 size) {
    RectTransform* node = RectTransform::CreateNode(name, &parent);
    node->SetAnchors(anchor, anchor);
    node->pivot = anchor;
    node->anchoredPosition = position;
    node->sizeDelta = size;
    return node;
}

RectTransform* VideoBreakParts::Fill(Transform& parent, const std::string& name) {
    RectTransform* node = RectTransform::CreateNode(name, &parent);
    node->Stretch();
    return node;
}

Image* VideoBreakParts::Panel(RectTransform& node, Color color, float radius, float outline, Color outlineColor) {
    auto* image = node.GetGameObject()->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = radius;
    image->outlineWidth = outline;
    image->outlineColor = outlineColor;
    image->raycastTarget = false;
    return image;
}

// A radius of half the size rounds the square into a circle.
Image* VideoBreakParts::Disc(Transform& parent, const std::string& name, glm::vec2 position, float size, Color color,
                             float outline, Color outlineColor) {
    return Panel(*Centered(parent, name, position, {size, size}), color, size * 0.5f, outline, outlineColor);
}

Text* VideoBreakParts::Label(RectTransform& node, float size, Color color, Color rim, TextAlignment alignment) {
    auto* label = node.GetGameObject()->AddComponent<Text>();
    label->fontSize = size;
    // Best fit may shrink long words down to half the asked size, and with wrapping off they stay
    // on one line.
    label->minFontSize = size * 0.5f;
    label->color = color;
    label->face = TextFaceType::Display;
    label->alignment = alignment;
    label->wrap = false;
    label->bestFit = true;
    label->outlineWidth = 0.1f;
    label->outlineColor = rim;
    label->shadowOffset = {0.0f, -3.0f};
    label->raycastTarget = false;
    return label;
}

}  // namespace engine
