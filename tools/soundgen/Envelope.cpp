/*
 * Computes the level at time `t` for a gate of given length, without stored state, so times may be
 * asked for in any order.
 */
#include "Envelope.h"

#include "FastMath.h"

namespace soundgen {

double Envelope::Held(double t) const {
    if (t < _attack) return _attack > 0 ? t / _attack : 1.0;
    const double since = t - _attack;
    return _sustain + (1.0 - _sustain) * (_decay > 0 ? FastMath::Exp(-since / _decay) : 0.0);
}

double Envelope::At(double t, double gate) const {
    if (t < 0) return 0;
    if (t < gate) return Held(t);
    // The release starts from the level actually reached: with a 0.03 s attack, a gate of 0.01 s
    // releases from a third.
    const double level = Held(gate);
    return _release > 0 ? level * FastMath::Exp(-(t - gate) / _release) : 0.0;
}

}  // namespace soundgen
