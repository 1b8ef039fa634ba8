#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <SDL.h>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "ShortLevelData.h"
#include "app/DemoPilot.h"
#include "app/GameHost.h"
#include "engine/core/Component.h"
#include "game/ui/framework/GUIController.h"
#include "support/LogCapture.h"
#include "support/ScopedStorageDirectory.h"

namespace app_test {

// The whole game in a hidden 360x640 window (SDL's offscreen driver) on a fresh profile and a
// short first level without bots, played through real input only: mouse events at the buttons'
// places on the screen, keys and typed text, pushed into the window's event queue. Frames run
// on the wall clock, as a player's do. Skipped where no window with a GL context can be made.
class WindowGameFixture : public ::testing::Test {
protected:
    // How long the first level lasts.
    virtual int LevelSeconds() const { return 5; }
    // Whether the autopilot steers the player, as --demo does.
    virtual bool UsesAutopilot() const { return true; }
    // Runs on the fresh profile directory before the game starts (a crafted save file).
    virtual void BeforeLaunch() {}
    void SetUp() override;
    void TearDown() override;

    // Frames until `done` holds, for at most `seconds` of the wall clock.
    template <class F>
    bool RunUntil(F&& done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            _host->Frame();
            _host->Present();
        }
        return done();
    }
    void Frames(int count);
    // Whether a tap at the node's centre would reach it: nothing over it, shown in full.
    static bool Reachable(const engine::Component& target);
    // A left click at the node's centre, as the mouse makes it.
    void Click(const engine::Component& target);
    // Typed text, then Enter.
    void Type(const std::string& text);
    void Key(SDL_Scancode key, bool down);
    // With FIDGO_SCREEN_SHOTS set, the next frame's picture is written there as `name`.png.
    void Picture(const std::string& name);
    // Presses the consent window's OK, then waits for the menu; false when either never comes.
    bool AcceptConsentAndWaitForMenu();
    // Waits for the menu with its Play button reachable; false when it does not come in a minute.
    bool WaitForMenu();
    template <class T>
    static T* Screen() {
        fidgo::GUIController* screens = fidgo::GUIController::Existing();
        return screens != nullptr ? screens->FoundScreen<T>() : nullptr;
    }

    fidgo_app::GameHost& Host() { return *_host; }
    testing_support::LogCapture& Logs() { return *_logs; }

private:
    glm::ivec2 WindowPoint(const engine::Component& target) const;
    void Push(SDL_Event event) const;

    fidgo_app::DemoPilot _pilot;
    bool _piloted = false;
    std::unique_ptr<ShortLevelData> _data;
    std::unique_ptr<testing_support::ScopedStorageDirectory> _storage;
    std::unique_ptr<testing_support::LogCapture> _logs;
    std::unique_ptr<fidgo_app::GameHost> _host;
};

}  // namespace app_test
