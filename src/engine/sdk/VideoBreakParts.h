#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Text.h"

namespace engine {

class Image;
class RectTransform;
class Transform;

// The plain shapes the video break is drawn with: nodes, rounded panels, discs and labels, in
// canvas units. Nothing in them takes a touch unless its maker says so.
class VideoBreakParts {
public:
    // A node whose anchor and pivot are the same point of its parent and of itself.
    static RectTransform* Node(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                               glm::vec2 size);
    // A node in the middle of its parent.
    static RectTransform* Centered(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        return Node(parent, name, {0.5f, 0.5f}, position, size);
    }
    static RectTransform* Fill(Transform& parent, const std::string& name);
    static Image* Panel(RectTransform& node, Color color, float radius, float outline = 0.0f,
                        Color outlineColor = Color::Black());
    static Image* Disc(Transform& parent, const std::string& name, glm::vec2 position, float size, Color color,
                       float outline = 0.0f, Color outlineColor = Color::Black());
    // One line in the rounded display face with a rim, shrinking to fit its node.
    static Text* Label(RectTransform& node, float size, Color color, Color rim, TextAlignment alignment);
};

}  // namespace engine
