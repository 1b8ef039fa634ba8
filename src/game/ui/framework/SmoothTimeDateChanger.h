#pragma once

#include <chrono>

namespace fidgo {

// A date and time that runs toward its target: each step covers the remaining seconds times the
// frame time (at least one second) and lands on the target once within 2 seconds of it.
class SmoothTimeDateChanger {
public:
    using DateTime = std::chrono::system_clock::time_point;

    void Init(DateTime value) { curValue = newValue = value; }
    void SetNewValue(DateTime value) { newValue = value; }
    bool UpdateValue();
    DateTime CurValue() const { return curValue; }

private:
    DateTime curValue{};
    DateTime newValue{};
};

}  // namespace fidgo
