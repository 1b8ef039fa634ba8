#pragma once

namespace fidgo {

// A float that eases toward its target: each step covers a fifteenth of the way, never snapping.
class SmoothFloatChanger {
public:
    void Init(float value) { curValue = newValue = value; }
    void SetNewValue(float value) { newValue = value; }
    // One step; false, changing nothing, when the value equals its target.
    bool UpdateValue();
    // A step of frame time x distance x speed toward the target.
    bool UpdateValue(float speed);
    float CurValue() const { return curValue; }

private:
    float curValue = 0;
    float newValue = 0;
};

}  // namespace fidgo
