#pragma once

#include "Wave.h"

namespace soundgen {

// A room: eight damped feedback combs and four all-passes per side, the right side slightly
// detuned from the left for width.
class Reverb {
public:
    // `roomSize` and `damping` in 0..1; `width` 0 (mono) .. 1 (full stereo).
    Reverb(double roomSize, double damping, double width) : _roomSize(roomSize), _damping(damping), _width(width) {}

    // The wet signal of `input`. With `loop`, `input` is one turn of a loop: it is run twice and
    // the second turn kept, so the tail of the end sounds over the start.
    Wave Process(const Wave& input, bool loop) const;

private:
    double _roomSize, _damping, _width;
};

}  // namespace soundgen
