#pragma once

#include "Wave.h"

namespace soundgen {

// A ping-pong echo: repeats alternate between the sides, each a little darker and quieter.
class EchoDelay {
public:
    EchoDelay(double seconds, double feedback, double tone) : _seconds(seconds), _feedback(feedback), _tone(tone) {}

    // The wet signal; with `loop` as for Reverb::Process.
    Wave Process(const Wave& input, bool loop) const;

private:
    double _seconds;
    double _feedback;
    double _tone;  // 0..1: how much of the top each repeat keeps
};

}  // namespace soundgen
