#pragma once

#include <cmath>

namespace soundgen {

// One note of a part: when it starts and how long its gate is held (seconds), its pitch (MIDI
// number, fractional for glides and detuning), how hard it is played (0..1) and where it sits.
struct Note {
    double time = 0;
    double length = 0;
    double midi = 60;
    float velocity = 0.8f;
    float pan = 0;

    double Frequency() const { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
};

}  // namespace soundgen
