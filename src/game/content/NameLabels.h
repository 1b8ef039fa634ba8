#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class Text;
class Transform;
}  // namespace engine

namespace fidgo {

class Character;

// Keeps the characters' name labels readable: each stands square to the view; a far label keeps
// the size it has at READABLE_DISTANCE and fades instead of shrinking; a label that would cover
// a nearer one is lifted clear of it, or fades when that takes more than MAX_LIFT lines; a label
// partly in the picture is moved wholly inside it. The player's label is placed first, so it
// never fades or moves for another. Hidden labels (a fallen body's) are left alone, and so are
// all labels while no picture of the world is made.
class NameLabels : public engine::Component {
public:
    static constexpr float READABLE_DISTANCE = 11.0f;
    static constexpr float FADE_START = 14.0f;
    static constexpr float FADE_END = 26.0f;
    static constexpr float FAR_ALPHA = 0.35f;
    static constexpr float COVERED_ALPHA = 0.15f;
    static constexpr float MAX_LIFT = 1.6f;  // lines
    static constexpr float EDGE_MARGIN = 8.0f;  // pixels

    // A label's box on the screen, in pixels from the bottom left.
    struct Box {
        glm::vec2 min;
        glm::vec2 max;
        bool Overlaps(const Box& other) const {
            return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
        }
    };
    // Lifts `box` above every placed box it meets, as often as needed; returns the lift in
    // pixels, or a negative value when clearing them takes more than `maxLift`.
    static float LiftClear(Box box, const std::vector<Box>& placed, float maxLift);

protected:
    void LateUpdate() override;

private:
    // Where a label stands on its parent before any lift or shift: kept per label, found again
    // when the label changes parent (a new skin).
    struct Rest {
        engine::Text* text = nullptr;
        engine::Transform* parent = nullptr;
        glm::vec3 localPosition{0.0f};
        bool seen = false;
    };
    std::size_t RestOf(engine::Text& text);
    void Arrange(const engine::Camera& camera);

    struct Entry {
        Character* character = nullptr;
        engine::Text* text = nullptr;
        std::size_t rest = 0;
        float distance = 0.0f;
        bool isPlayer = false;
    };
    std::vector<Rest> _rests;
    std::vector<Entry> _entries;
    std::vector<Box> _placed;
};

}  // namespace fidgo
