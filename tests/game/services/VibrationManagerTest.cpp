/*
 * Checks that VibrationManager asks the device for a haptic pulse only while the profile allows
 * it, and that a missing profile store counts as allowed. The results are read from the device's
 * running count.
 */
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "support/ScopedStorageDirectory.h"
#include "game/profile/DataManager.h"
#include "game/services/VibrationManager.h"
#include "support/EngineFixture.h"

namespace {

using fidgo::DataManager;
using fidgo::VibrationManager;

class VibrationManagerTest : public testing_support::EngineFixture {
protected:
    // As a member it is set up before SetUp() and outlasts TearDown(), so the profile is stored
    // inside it throughout.
    testing_support::ScopedStorageDirectory _storage;
};

TEST_F(VibrationManagerTest, VibratesOnlyWhileTheProfileAllowsIt) {
    DataManager* store = DataManager::Instance();
    store->Init("MainProfile", false, nullptr, "EN");
    Frames(1);
    VibrationManager* haptics = VibrationManager::Instance();

    // The count carries on from earlier tests, so only its growth is checked.
    const int before = engine::Device::HapticCount();
    haptics->Vibrate();
    EXPECT_EQ(engine::Device::HapticCount(), before + 1);

    store->SetVibrationValue(false, false);
    haptics->Vibrate();
    haptics->Vibrate();
    EXPECT_EQ(engine::Device::HapticCount(), before + 1);

    store->SetVibrationValue(true, false);
    haptics->Vibrate();
    EXPECT_EQ(engine::Device::HapticCount(), before + 2);
}

TEST_F(VibrationManagerTest, WithoutAProfileStoreANewProfilesSettingApplies) {
    ASSERT_FALSE(DataManager::IsAwake());
    const int before = engine::Device::HapticCount();
    VibrationManager::Instance()->Vibrate();
    EXPECT_EQ(engine::Device::HapticCount(), before + 1);
    // Vibrate() must look for the store without creating one as a side effect.
    EXPECT_FALSE(DataManager::IsAwake());
}

}  // namespace
