#pragma once

namespace soundgen {

// A state-variable filter (trapezoidal integration), stable while its cutoff moves on every
// sample. One Process call gives the low, band and high outputs of the same state.
class SvFilter {
public:
    struct Output {
        float low, band, high;
    };

    // Coefficients are only worked out again when the cutoff has moved by more than half a
    // percent or q has changed: a sweep in steps that small is inaudible, and the tangent is the
    // costly part of the filter.
    void Set(double cutoff, double q);
    Output Process(float input);
    float Low(float input) { return Process(input).low; }
    float Band(float input) { return Process(input).band; }
    float High(float input) { return Process(input).high; }

private:
    double _a1 = 0, _a2 = 0, _a3 = 0, _k = 1;
    double _ic1 = 0, _ic2 = 0;
    double _cutoff = -1, _q = -1;
};

}  // namespace soundgen
