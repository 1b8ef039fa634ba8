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

    // Names the layers and sets the collision matrix: bubble triggers meet characters only, and
    // loose skin pieces meet only the ground.
    static void Setup();
};

}  // namespace fidgo
