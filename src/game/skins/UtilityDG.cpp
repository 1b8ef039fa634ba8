/*
 * Draws one id by weight: the items' shares are laid end to end on a scale of 0 to 100, and the
 * first one to reach the drawn point wins.
 */
#include "game/skins/UtilityDG.h"

#include <cassert>

namespace fidgo {

int UtilityDG::GenerateIdReward(std::vector<RandomInfo>& randomInfos) {
    return GenerateIdReward(randomInfos, engine::Random::Value());
}

int UtilityDG::GenerateIdReward(std::vector<RandomInfo>& randomInfos, float r) {
    assert(!randomInfos.empty());
    float sum = 0;
    for (const auto& info : randomInfos) sum += info.OriginalChance();
    float total = 0;
    for (auto& info : randomInfos) {
        // Weights 1, 1 and 2 become shares 25, 25 and 50 with offsets 25, 50 and 100; r = 0.3
        // gives 30, so the second item wins.
        info.SetOriginalChance(100.0f / sum * info.OriginalChance());
        info.SetChanceOffset(total + info.OriginalChance());
        total = info.ChanceOffset();
    }
    for (const auto& info : randomInfos) {
        // All weights 0 make every share NaN: no comparison holds and the last item wins.
        if (info.ChanceOffset() >= r * 100.0f) return info.Id();
    }
    // Rounding can leave the last offset just under 100, so an r close to 1 may end here.
    return randomInfos.back().Id();
}

}  // namespace fidgo
