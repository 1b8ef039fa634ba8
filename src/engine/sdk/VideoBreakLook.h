#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// How the video break looks and what it says, given by the game that hosts the service so the
// break wears the game's colours and speaks the player's language. Every field has a plain
// default: a break with the default look is complete, only plainer.
struct VideoBreakLook {
    // The words of the break, by key. Unset, or an empty answer, shows the key's English words.
    // "video_break_title": the card's heading; "video_break_reward_in": the countdown, {0} the
    // seconds left; "video_break_reward_earned": once it has run out; "video_break_continue": the
    // button that then closes the break.
    std::function<std::string(const std::string& key)> text;

    // Seconds of the countdown that earns the reward.
    float countdownSeconds = 5.0f;
    // Of the break's own canvas: above every screen of the game.
    int sortingOrder = 10000;

    Color backdrop{0.17f, 0.13f, 0.38f, 1.0f};
    Color sky{0.30f, 0.70f, 1.0f, 1.0f};
    Color skyLight{0.73f, 0.93f, 1.0f, 1.0f};
    Color sunColor{1.0f, 0.86f, 0.35f, 1.0f};
    Color platform{0.93f, 0.95f, 1.0f, 1.0f};
    Color platformEdge{0.62f, 0.66f, 0.86f, 1.0f};
    Color bubble{1.0f, 1.0f, 1.0f, 1.0f};
    Color ink{0.17f, 0.13f, 0.38f, 1.0f};
    Color textLight{1.0f, 1.0f, 1.0f, 1.0f};
    Color accent{1.0f, 0.65f, 0.16f, 1.0f};
    Color button{0.25f, 0.83f, 0.42f, 1.0f};
    Color buttonEdge{0.12f, 0.58f, 0.27f, 1.0f};
    // The little characters hopping over the bubbles, one colour each (at least one).
    std::vector<Color> characters{{1.0f, 0.34f, 0.40f, 1.0f}, {0.24f, 0.62f, 1.0f, 1.0f}, {1.0f, 0.82f, 0.25f, 1.0f}};

    // Pictures of the UI atlas; empty draws plain rounded shapes instead.
    std::string buttonSprite;  // a nine-sliced button face
    std::string closeIcon;     // a cross on the close button
    std::string playIcon;      // beside the continue button's words
};

}  // namespace engine
