#include <SDL.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/Window.h"

namespace {

using engine::Device;

class WindowShownTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Window::Options options;
        options.width = 64;
        options.height = 64;
        options.hidden = true;
        _window = engine::Window::Create(options);
        if (!_window) GTEST_SKIP() << "no window can be opened here";
        _subscription = Device::ApplicationShownChanged().Add([this](bool shown) { _reports.push_back(shown); });
    }
    void TearDown() override {
        Device::ApplicationShownChanged().Remove(_subscription);
        _window.reset();
        Device::SetApplicationShown(true);
    }

    void Send(Uint8 what, bool otherWindow = false) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = SDL_GetWindowID(_window->Native()) + (otherWindow ? 1000 : 0);
        _window->HandleEvent(event);
    }

    std::unique_ptr<engine::Window> _window;
    int _subscription = 0;
    std::vector<bool> _reports;
};

TEST_F(WindowShownTest, TheGameIsShownOnlyWhileTheWindowIsNeitherHiddenMinimisedNorUnfocused) {
    struct Case {
        const char* name;
        std::vector<Uint8> events;
        bool shown;
    };
    const Case cases[] = {
        {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, false},
        {"focus back", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, true},
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, false},
        {"restored", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, true},
        {"maximised from minimised", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED}, true},
        {"hidden", {SDL_WINDOWEVENT_HIDDEN}, false},
        {"shown again", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, true},
        // Each cause counts on its own: undoing one leaves the other.
        {"minimised, then focused", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED}, false},
        {"unfocused and hidden, then shown",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
         false},
        {"all undone",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Uint8 event : c.events) Send(event);
        EXPECT_EQ(Device::IsApplicationShown(), c.shown);
        // Back to a plain shown window for the next case.
        for (Uint8 undo : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) Send(undo);
        ASSERT_TRUE(Device::IsApplicationShown());
    }
}

TEST_F(WindowShownTest, ChangesAreReportedOnceAndOtherWindowsDoNotCount) {
    Send(SDL_WINDOWEVENT_FOCUS_LOST, true);
    EXPECT_TRUE(_reports.empty());
    Send(SDL_WINDOWEVENT_FOCUS_LOST);
    Send(SDL_WINDOWEVENT_MINIMIZED);
    Send(SDL_WINDOWEVENT_RESTORED);
    Send(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(_reports, (std::vector<bool>{false, true}));
}

TEST_F(WindowShownTest, TheVideoDriversOwnEventsReachTheDevice) {
    const auto pump = [this] {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) _window->HandleEvent(event);
    };
    SDL_ShowWindow(_window->Native());
    pump();
    ASSERT_TRUE(Device::IsApplicationShown());
    SDL_HideWindow(_window->Native());
    pump();
    EXPECT_FALSE(Device::IsApplicationShown());
    SDL_ShowWindow(_window->Native());
    pump();
    EXPECT_TRUE(Device::IsApplicationShown());
}

TEST_F(WindowShownTest, AClosedWindowHidesNothing) {
    Send(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_FALSE(Device::IsApplicationShown());
    _window.reset();
    EXPECT_TRUE(Device::IsApplicationShown());
}

}  // namespace
