#pragma once

#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace fidgo {

// The in-place shuffles and the weighted draw, on the engine's global random source.
class UtilityDG {
public:
    class RandomInfo {
    public:
        RandomInfo(int id, float originalChance, float chanceOffset)
            : _id(id), _originalChance(originalChance), _chanceOffset(chanceOffset) {}
        int Id() const { return _id; }
        float OriginalChance() const { return _originalChance; }
        void SetOriginalChance(float value) { _originalChance = value; }
        float ChanceOffset() const { return _chanceOffset; }
        void SetChanceOffset(float value) { _chanceOffset = value; }

    private:
        int _id;
        float _originalChance;
        float _chanceOffset;
    };

    // For each index i, swaps element i with a uniformly drawn element from i to the end.
    template <class T>
    static void Shuffle(std::vector<T>& objects) {
        const int count = static_cast<int>(objects.size());
        for (int i = 0; i < count; ++i) {
            const int j = engine::Random::Range(i, count);
            std::swap(objects[i], objects[j]);
        }
    }

    // A weighted draw of one Id. The items' chances are rewritten in place as percentage shares
    // and running offsets; the first item whose offset reaches r x 100 wins, else the last item.
    // The list must not be empty.
    static int GenerateIdReward(std::vector<RandomInfo>& randomInfos);
    // The same with the draw r in [0, 1] given instead of taken from the random source.
    static int GenerateIdReward(std::vector<RandomInfo>& randomInfos, float r);
};

}  // namespace fidgo
