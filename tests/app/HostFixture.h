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
    testing_support::LogCapture& Logs() { return *_logs; }

private:
    std::unique_ptr<testing_support::ScopedStorageDirectory> _storage;
    std::unique_ptr<testing_support::LogCapture> _logs;
    std::unique_ptr<fidgo_app::GameHost> _host;
};

}  // namespace app_test
