#pragma once

#include <vector>

#include "engine/core/Color.h"

namespace fidgo {

// Deals the bots of a match their looks: a colour of the nickname palette and an owner pattern.
// The palette is dealt from one shuffled copy, without repeats while it lasts, then round again
// in the same order; the pattern steps on with each colour and with each round, so that no two
// bots share both colour and pattern (for up to PATTERN_COUNT rounds). Each colour is as likely
// as any other to come at any place of the deal.
class OwnerLookDeal {
public:
    struct Look {
        engine::Color color;
        int pattern = 0;
    };
    // The bots' patterns are 0..PATTERN_COUNT-1; the player's is its own.
    static constexpr int PATTERN_COUNT = 8;
    static constexpr int PLAYER_PATTERN = PATTERN_COUNT;

    // Shuffles the palette with the game's random source; it must not be empty.
    explicit OwnerLookDeal(std::vector<engine::Color> palette);

    Look Next();
    int Dealt() const { return _dealt; }

private:
    std::vector<engine::Color> _colors;
    int _dealt = 0;
};

}  // namespace fidgo
