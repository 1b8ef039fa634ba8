/*
 * Turns a running count of looks dealt into a palette colour and a pattern number.
 */
#include "game/match/OwnerLookDeal.h"

#include <cassert>

#include "game/skins/UtilityDG.h"

namespace fidgo {

OwnerLookDeal::OwnerLookDeal(std::vector<engine::Color> palette) : _colors(std::move(palette)) {
    assert(!_colors.empty() && "the colour configuration holds at least one nickname colour");
    UtilityDG::Shuffle(_colors);
}

OwnerLookDeal::Look OwnerLookDeal::Next() {
    const int count = static_cast<int>(_colors.size());
    const int position = _dealt % count;
    const int round = _dealt / count;
    ++_dealt;
    // With three colours, the fourth deal has position 0 and round 1: the first colour returns
    // with pattern 1 instead of 0.
    return {_colors[static_cast<std::size_t>(position)], (position + round) % PATTERN_COUNT};
}

}  // namespace fidgo
