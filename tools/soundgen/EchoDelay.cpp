/*
 * Feeds the mono sum of the input into the left of two crossed delay lines, so the first repeat
 * sounds on the left, the next on the right, and so on until feedback has worn them down.
 */
#include "EchoDelay.h"

#include <algorithm>
#include <vector>

namespace soundgen {

Wave EchoDelay::Process(const Wave& input, bool loop) const {
    const auto length = static_cast<std::size_t>(std::max<std::int64_t>(1, Wave::FrameAt(_seconds)));
    std::vector<float> left(length, 0.0f), right(length, 0.0f);
    std::size_t index = 0;
    float toneState = 0;
    const auto feedback = static_cast<float>(_feedback);
    // At 1 the filter passes the right line unchanged; at 0 `toneState` stays zero and nothing
    // returns to the left.
    const auto keepTop = static_cast<float>(std::clamp(_tone, 0.0, 1.0));
    Wave output(input.Frames());
    // A loop runs twice: the first turn only fills the delay lines, so the kept turn starts with
    // the echoes of its own end.
    const int turns = loop ? 2 : 1;
    for (int turn = 0; turn < turns; ++turn) {
        const bool keep = turn == turns - 1;
        for (std::size_t i = 0; i < input.Frames(); ++i) {
            const float delayedLeft = left[index];
            const float delayedRight = right[index];
            toneState += (delayedRight - toneState) * keepTop;
            left[index] = (input.Left(i) + input.Right(i)) * 0.5f + toneState * feedback;
            right[index] = delayedLeft * feedback;
            if (++index == length) index = 0;
            if (keep) output.Add(static_cast<std::int64_t>(i), delayedLeft, delayedRight, false);
        }
    }
    return output;
}

}  // namespace soundgen
