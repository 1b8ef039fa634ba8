#pragma once

#include <cstdint>

namespace fidgo {

// A whole number that counts toward its target: each step covers a fifth of the way (at least
// one) and lands on the target once within 2 of it.
class SmoothInt64Changer {
public:
    // Both the value and the target.
    void Init(std::int64_t value) { curValue = newValue = value; }
    void SetNewValue(std::int64_t value) { newValue = value; }
    // One step; false, changing nothing, when the value is at its target.
    bool UpdateValue();
    std::int64_t CurValue() const { return curValue; }

private:
    std::int64_t curValue = 0;
    std::int64_t newValue = 0;
};

}  // namespace fidgo
