#pragma once

namespace fidgo {

// The physics layers of the arena, and who meets whom.
class Layers {
public:
    static constexpr int DEFAULT = 0;
    static constexpr int GROUND = 8;
    static constexpr int CHARACTER = 9;
    static constexpr int FIDGO = 10;
    static constexpr int SKIN_PIECES = 11;
    // The characters' feet: a trigger that finds ground, bubbles and other characters.
    static constexpr int SENSOR = 12;
    // The characters' bubble relay, which has only bubbles to hear of.
    static constexpr int BUBBLE_SENSOR = 13;

    // Names the layers and sets the collision matrix: bubble triggers meet only the characters'
    // sensors, sensors do not meet each other, the relay meets nothing but bubbles, and loose
    // skin pieces meet only the ground.
    static void Setup();
};

}  // namespace fidgo
