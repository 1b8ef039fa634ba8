/*
 * Turns a stereo wave into its reverberation alone, without the dry signal. Both channels are
 * summed to mono and fed to two banks of delay lines, whose outputs are mixed back to stereo. In
 * each bank eight combs run in parallel and their sum passes through four all-passes in series.
 * The delay lines carry over from one turn of a loop to the next, so frames must be processed in
 * order.
 */
#include "Reverb.h"

#include <vector>

namespace soundgen {
namespace {

constexpr int COMBS[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASSES[4] = {556, 441, 341, 225};
constexpr int STEREO_SPREAD = 23;
constexpr float INPUT_GAIN = 0.015f;

struct Comb {
    std::vector<float> buffer;
    std::size_t index = 0;
    float store = 0;
    float Process(float input, float feedback, float damp) {
        const float output = buffer[index];
        // A one-pole low-pass on the signal fed back: the higher `damp` is, the faster the treble
        // dies.
        store = output * (1.0f - damp) + store * damp;
        buffer[index] = input + store * feedback;
        if (++index == buffer.size()) index = 0;
        return output;
    }
};

struct AllPass {
    std::vector<float> buffer;
    std::size_t index = 0;
    float Process(float input) {
        const float delayed = buffer[index];
        const float output = delayed - input;
        buffer[index] = input + delayed * 0.5f;
        if (++index == buffer.size()) index = 0;
        return output;
    }
};

struct Side {
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;
    explicit Side(int spread) {
        for (int length : COMBS) combs.push_back({std::vector<float>(static_cast<std::size_t>(length + spread), 0.0f)});
        for (int length : ALLPASSES) {
            allPasses.push_back({std::vector<float>(static_cast<std::size_t>(length + spread), 0.0f)});
        }
    }
    float Process(float input, float feedback, float damp) {
        float sum = 0;
        for (auto& comb : combs) sum += comb.Process(input, feedback, damp);
        for (auto& allPass : allPasses) sum = allPass.Process(sum);
        return sum;
    }
};

}  // namespace

Wave Reverb::Process(const Wave& input, bool loop) const {
    // Room sizes 0 to 1 give 0.7 to 0.98; staying below 1 lets the combs die away.
    const float feedback = static_cast<float>(_roomSize * 0.28 + 0.7);
    const float damp = static_cast<float>(_damping * 0.4);
    // Width 1 gives weights 1 and 0, keeping the sides apart; width 0 gives 0.5 and 0.5, so both
    // channels are equal.
    const float wet1 = static_cast<float>(_width / 2 + 0.5);
    const float wet2 = static_cast<float>((1 - _width) / 2);
    Side left(0), right(STEREO_SPREAD);
    Wave output(input.Frames());
    const int turns = loop ? 2 : 1;
    for (int turn = 0; turn < turns; ++turn) {
        const bool keep = turn == turns - 1;
        for (std::size_t i = 0; i < input.Frames(); ++i) {
            const float mono = (input.Left(i) + input.Right(i)) * INPUT_GAIN;
            const float l = left.Process(mono, feedback, damp);
            const float r = right.Process(mono, feedback, damp);
            if (keep) output.Add(static_cast<std::int64_t>(i), l * wet1 + r * wet2, r * wet1 + l * wet2, false);
        }
    }
    return output;
}

}  // namespace soundgen
