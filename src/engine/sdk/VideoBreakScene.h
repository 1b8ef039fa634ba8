#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sdk/VideoBreakLook.h"

namespace engine {

class Image;
class RectTransform;
class Text;

// What the video break shows: a little platform of bubbles under a sky with a sun, drifting
// clouds and rising bubbles, and round characters hopping from bubble to bubble. A landing pops
// the bubble, which sinks, takes the character's colour and rises again; a tally at the top of
// the sky counts each character's bubbles. Built from plain UI shapes at SIZE canvas units (its
// owner scales it to fit and may make it taller or wider, which shows more sky) and moved on real
// time, so it plays while the game stands still. The same look plays the same scene.
class VideoBreakScene : public Component {
public:
    static constexpr glm::vec2 SIZE{600.0f, 440.0f};
    static constexpr int COLUMNS = 5;
    static constexpr int ROWS = 3;

    static VideoBreakScene* Create(RectTransform& parent, const VideoBreakLook& look);

    // The bubbles each character holds now, in the look's order of characters.
    std::vector<int> Tally() const;
    // Where a character stands, in the scene's units from its centre.
    glm::vec2 CharacterPosition(std::size_t character) const;

protected:
    void Update() override;

private:
    struct Bubble {
        Ref<Image> face;
        Ref<Image> shine;
        glm::vec2 position{0.0f};
        int owner = -1;
        float sunk = 0.0f;  // seconds left under
    };
    struct Hopper {
        Ref<RectTransform> body;
        Ref<RectTransform> shadow;
        Ref<RectTransform> splash;
        Ref<Image> splashImage;
        Ref<RectTransform> pupils[2];
        Ref<Text> score;
        Color color;
        int from = 0;
        int to = 0;
        float progress = 0.0f;  // 0..1 along the hop
        float rest = 0.0f;      // seconds left standing after a landing
        float squash = 0.0f;    // 1 right after a landing, easing to 0
        float splashAge = 1.0f;   // seconds since the last pop splash started
        float hopSeconds = 0.45f;
        std::uint32_t seed = 1;
    };

    void Build(const VideoBreakLook& look);
    void Step(Hopper& hopper, std::size_t index, float dt);
    void Land(Hopper& hopper, std::size_t index);
    int NextBubble(Hopper& hopper);
    void Draw(Hopper& hopper);
    void DrawBubble(Bubble& bubble);

    Color _bubbleColor;
    std::vector<Bubble> _bubbles;
    std::vector<Hopper> _hoppers;
    std::vector<Ref<RectTransform>> _clouds;
    std::vector<Ref<Image>> _floaters;
    float _time = 0.0f;
};

}  // namespace engine
