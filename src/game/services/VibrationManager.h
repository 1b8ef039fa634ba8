#pragma once

#include "game/core/Singleton.h"

namespace fidgo {

// The haptics wrapper: every haptic impact of the game goes through it, so the profile's
// vibration setting is honoured in one place.
class VibrationManager : public Singleton<VibrationManager> {
public:
    // A medium impact (engine::Device::HapticMedium), only while the profile's Vibration is on.
    // Before the profile store exists the setting of a new profile (on) applies.
    void Vibrate();
    bool IsVibrationAllowed() const;
};

}  // namespace fidgo
