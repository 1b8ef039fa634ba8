#include "game/services/VibrationManager.h"

#include "engine/device/Device.h"
#include "game/profile/DataManager.h"

namespace fidgo {

bool VibrationManager::IsVibrationAllowed() const {
    // Asked without creating the store: creating it would load (and write) a profile.
    return DataManager::IsAwake() ? DataManager::Instance()->Vibration() : GameData().Vibration;
}

void VibrationManager::Vibrate() {
    if (IsVibrationAllowed()) engine::Device::HapticMedium();
}

}  // namespace fidgo
