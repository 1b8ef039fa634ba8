#pragma once

namespace soundgen {

// A band-limited oscillator (polynomial step correction on the saw and square edges). The
// frequency may change on every sample.
class Oscillator {
public:
    enum class ShapeType { Sine, Triangle, Saw, Square };

    explicit Oscillator(ShapeType shape, double phase = 0) : _shape(shape), _phase(phase) {}
    float Next(double frequency);
    // Square duty cycle, 0..1 (0.5 by default).
    void SetWidth(double width) { _width = width; }

private:
    ShapeType _shape;
    double _phase;
    double _width = 0.5;
};

}  // namespace soundgen
