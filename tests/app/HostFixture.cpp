/*
 * Brings up the whole game for a test and takes it down again. SetUp redirects storage before it
 * writes the policy preference or calls BeforeLaunch, and both come before the launch so that the
 * game starts with them. The fixed random seed makes the starting point repeatable.
 */
#include "HostFixture.h"

#include <cstdlib>

#include "app/DataDirectory.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Preferences.h"
#include "engine/ui/InputAxes.h"
#include "game/core/GameManager.h"
#include "game/match/FidgoGame.h"
#include "game/match/SpawnController.h"
#include "game/ui/screens/PolicyManager.h"

namespace app_test {

void HostFixture::SetUp() {
    engine::Log::SetConsole(std::getenv("FIDGO_TEST_LOG") != nullptr);
    if (const char* data = std::getenv("FIDGO_DATA_DIR")) engine::Assets::SetDataDirectory(data);
    engine::Assets::SetGeneratedDirectory(fidgo_app::FindGeneratedDirectory());
    engine::Random::Seed(2024);
    _storage = std::make_unique<testing_support::ScopedStorageDirectory>();
    _logs = std::make_unique<testing_support::LogCapture>();
    // A returning player: the privacy policy was accepted on an earlier start.
    if (AcceptedPolicy()) engine::Preferences::SetInt(fidgo::PolicyManager::PREFS_KEY, 1);
    BeforeLaunch();
    _host = std::make_unique<fidgo_app::GameHost>(HostOptions());
    ASSERT_TRUE(_host->Launch());
}

void HostFixture::Restart(const fidgo_app::GameHost::Options& options) {
    // The old host is destroyed first; a plain assignment would build the new one while the old
    // was still alive.
    _host.reset();
    _host = std::make_unique<fidgo_app::GameHost>(options);
    ASSERT_TRUE(_host->Launch());
}

void HostFixture::TearDown() {
    // The host ends while its log capture and storage directory still exist.
    _host.reset();
    engine::InputAxes::Clear();
    _logs.reset();
    _storage.reset();
}

void HostFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) _host->Frame();
}

// Allows 60 frames for the spawn, then requires the Menu state.
void HostFixture::LaunchToMenu() {
    ASSERT_TRUE(RunUntil(
        [] {
            return fidgo::FidgoGame::IsAwake() && fidgo::FidgoGame::Instance()->SpawnController()->IsSpawned();
        },
        60));
    ASSERT_EQ(fidgo::GameManager::Instance()->CurrentStateGame(), fidgo::StateGameEnum::Menu);
}

}  // namespace app_test
