/*
 * Each function divides by the step, or multiplies by the parts per unit, rounds to a whole number
 * and scales back.
 */
#include "game/ui/framework/MathfExt.h"

#include <cassert>
#include <cmath>

namespace fidgo {

// std::rint rounds in the default mode, to nearest with ties to even.

int MathfExt::RoundBy(float value, int round) {
    // A tie goes to the even multiple: 12.5 by 5 is 2.5 steps, which gives 2 and so 10.
    assert(round != 0 && "a step of 0");
    return static_cast<int>(std::rint(value / static_cast<float>(round))) * round;
}

float MathfExt::RoundFloatBy(float value, int round) {
    assert(round != 0 && "no parts per unit");
    return std::rint(value * static_cast<float>(round)) / static_cast<float>(round);
}

// Rounds toward positive infinity: 11 by 5 gives 15, -11 gives -10.
int MathfExt::CeilBy(float value, int round) {
    assert(round != 0 && "a step of 0");
    return static_cast<int>(std::ceil(value / static_cast<float>(round))) * round;
}

float MathfExt::CeilFloatBy(float value, int round) {
    assert(round != 0 && "no parts per unit");
    return std::ceil(value * static_cast<float>(round)) / static_cast<float>(round);
}

// Rounds toward negative infinity: -11 by 5 is -2.2 steps, so -15.
int MathfExt::FloorBy(float value, int round) {
    assert(round != 0 && "a step of 0");
    return static_cast<int>(std::floor(value / static_cast<float>(round))) * round;
}

}  // namespace fidgo
