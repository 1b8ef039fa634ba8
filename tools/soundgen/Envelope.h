#pragma once

namespace soundgen {

// Attack (linear), decay (exponential toward the sustain level) while the gate is held, then an
// exponential release. Times in seconds; decay and release are time constants.
class Envelope {
public:
    Envelope(double attack, double decay, double sustain, double release)
        : _attack(attack), _decay(decay), _sustain(sustain), _release(release) {}

    double At(double t, double gate) const;
    // How long after the gate closes the level has fallen below -60 dB.
    double Tail() const { return _release * 6.9; }

private:
    double Held(double t) const;

    double _attack, _decay, _sustain, _release;
};

}  // namespace soundgen
