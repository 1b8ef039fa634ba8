#pragma once

namespace fidgo {

// Told the time left (`time`) and the level's full length (`needTime`) on every timer tick.
class ITimerListener {
public:
    virtual ~ITimerListener() = default;
    virtual void OnTimerChange(float time, float needTime) = 0;
};

}  // namespace fidgo
