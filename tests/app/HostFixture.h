#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "support/LogCapture.h"
#include "support/ScopedStorageDirectory.h"

namespace app_test {

// The whole game, headless, on the shipped data, with a fresh profile directory.
class HostFixture : public ::testing::Test {
protected:
    // Whether the profile starts with the privacy policy accepted (the consent window then
    // passes at once).
    virtual bool AcceptedPolicy() const { return true; }
    // Runs on the fresh profile directory before the game starts (a crafted save file).
    virtual void BeforeLaunch() {}
    void SetUp() override;
    void TearDown() override;
    // Headless unless a fixture asks otherwise.
    virtual fidgo_app::GameHost::Options HostOptions() const { return {}; }

    fidgo_app::GameHost& Host() { return *_host; }
    void Frames(int count);
    // Runs frames until `done` holds; false when `maxFrames` pass first.
    template <class F>
    bool RunUntil(F&& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            _host->Frame();
        }
        return done();
    }
    // Opens the arena and waits until its match is set up behind the menu.
    void LaunchToMenu();
    // Ends the game and starts it again on the same profile directory, as a player quitting and
    // coming back does.
    void Restart(const fidgo_app::GameHost::Options& options = {});
    testing_support::LogCapture& Logs() { return *_logs; }

private:
    std::unique_ptr<testing_support::ScopedStorageDirectory> _storage;
    std::unique_ptr<testing_support::LogCapture> _logs;
    std::unique_ptr<fidgo_app::GameHost> _host;
};

}  // namespace app_test
