#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testing_support {

// Builds UI trees for tests, benchmarks and the development canvas the way a screen's layout
// reads: nodes placed by their centre in canvas units from the parent's top-left corner (y
// down), anchored there.
struct UiBuilder {
    static engine::RectTransform* Canvas() {
        engine::RectTransform* root = engine::RectTransform::CreateNode("canvas");
        root->GetGameObject()->AddComponent<engine::Canvas>();
        return root;
    }
    static engine::RectTransform* Node(engine::RectTransform* parent, glm::vec2 center, glm::vec2 size) {
        engine::RectTransform* rect = engine::RectTransform::CreateNode("node", parent);
        rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
        rect->anchoredPosition = {center.x, -center.y};
        rect->sizeDelta = size;
        return rect;
    }
    static engine::Image* Picture(engine::RectTransform* parent, const std::string& sprite, glm::vec2 center, glm::vec2 size,
                                  const engine::Color& color = engine::Color::White()) {
        engine::Image* image = Node(parent, center, size)->GetGameObject()->AddComponent<engine::Image>();
        image->sprite = sprite;
        image->color = color;
        return image;
    }
    static engine::Image* Panel(engine::RectTransform* parent, glm::vec2 center, glm::vec2 size, const engine::Color& color,
                                float cornerRadius = 0.0f) {
        engine::Image* image = Picture(parent, "", center, size, color);
        image->cornerRadius = cornerRadius;
        return image;
    }
    template <class T = engine::Text>
    static T* Label(engine::RectTransform* parent, const std::string& text, glm::vec2 center, glm::vec2 size, float fontSize,
                    const engine::Color& color = engine::Color::White()) {
        T* label = Node(parent, center, size)->GetGameObject()->template AddComponent<T>();
        label->SetText(text);
        label->fontSize = fontSize;
        label->color = color;
        return label;
    }
    // A title: the display face, bold, with a dark rim and a drop shadow.
    static engine::Text* Title(engine::Text* label) {
        label->face = engine::TextFaceType::Display;
        label->bold = true;
        label->outlineWidth = 0.08f;
        label->outlineColor = {0.10f, 0.15f, 0.45f, 1};
        label->shadowOffset = {0, -5};
        label->shadowColor = {0.05f, 0.05f, 0.25f, 0.45f};
        return label;
    }
};

}  // namespace testing_support
