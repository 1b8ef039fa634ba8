/*
 * Runs the whole game in a window for a test and plays it with SDL input events. SetUp prepares
 * seed, language, data, profile and log capture before it builds and launches the host, and
 * TearDown undoes this with the host going first. The input methods turn a node's centre or a key
 * into events on SDL's queue, then run frames so that the game takes them in. The waiting methods
 * poll a condition between frames, so a test goes on once a screen can be used and not after a
 * fixed delay.
 */
#include "WindowGameFixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/DataDirectory.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/device/Window.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputAxes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"
#include "game/ui/screens/PolicyView.h"
#include "game/ui/screens/ScreenMenu.h"

namespace app_test {

void WindowGameFixture::SetUp() {
    engine::Log::SetConsole(std::getenv("FIDGO_TEST_LOG") != nullptr);
    // Has to come before the scratch copy is made below, which replaces it as the data directory.
    if (const char* data = std::getenv("FIDGO_DATA_DIR")) engine::Assets::SetDataDirectory(data);
    engine::Assets::SetGeneratedDirectory(fidgo_app::FindGeneratedDirectory());
    // The last argument 0 keeps a driver that is already set in the environment, so a run can be
    // watched in a visible window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Random::Seed(5);
    engine::Device::SetLanguageOverride(engine::SystemLanguage::English);
    _data = std::make_unique<ShortLevelData>(LevelSeconds());
    _storage = std::make_unique<testing_support::ScopedStorageDirectory>();
    _logs = std::make_unique<testing_support::LogCapture>();
    // The profile directory exists by now and the host does not, so files written here are in
    // place when the game starts.
    BeforeLaunch();
    fidgo_app::GameHost::Options options;
    options.headless = false;
    options.size = {360, 640};
    _host = std::make_unique<fidgo_app::GameHost>(options);
    // HasWindow is tested first, so the backend is looked at only when there is a window. The skip
    // returns from SetUp, but TearDown still runs, with a host that was never launched and no
    // pilot added.
    if (!_host->HasWindow() || dynamic_cast<engine::GLRenderBackend*>(&_host->Render()->Backend()) == nullptr) {
        GTEST_SKIP() << "no window with a GL context here";
    }
    ASSERT_TRUE(_host->Launch());
    if (UsesAutopilot()) {
        _host->Engine().AddSystem(&_pilot);
        // Remembered because SetUp can end before the pilot is added, and TearDown must remove it
        // only if it was.
        _piloted = true;
    }
}

void WindowGameFixture::TearDown() {
    if (_host && _piloted) _host->Engine().RemoveSystem(&_pilot);
    // The host goes while the logs, profile and data directories it was started with still exist.
    // After a failed start the pointers may be null, and reset accepts that.
    _host.reset();
    engine::InputAxes::Clear();
    engine::Device::ClearLanguageOverride();
    _logs.reset();
    _storage.reset();
    _data.reset();
}

void WindowGameFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        _host->Frame();
        _host->Present();
    }
}

// Window points, not pixels of the picture: the two differ on a high-density screen.
glm::ivec2 WindowGameFixture::WindowPoint(const engine::Component& target) const {
    // The cast is unchecked: the target must sit on a node with a RectTransform.
    const auto* rect = static_cast<const engine::RectTransform*>(target.GetTransform());
    const glm::vec2 pixels = rect->GetRootCanvas()->CanvasToScreen(rect->GetWorldRect().Center());
    const glm::vec2 points = glm::vec2(_host->Window()->Size());
    const glm::vec2 drawable = glm::vec2(_host->Window()->DrawableSize());
    // Scales pixels down to points. With a window of 360x640 points and a drawable of 720x1280,
    // pixel (360, 640) becomes point (180, 320); fractions are cut off.
    return glm::ivec2(pixels * points / drawable);
}

bool WindowGameFixture::Reachable(const engine::Component& target) {
    const auto* rect = static_cast<const engine::RectTransform*>(target.GetTransform());
    // A node still fading or growing in does not count yet. The 0.999 leaves room for float
    // rounding at full scale, while a scale of 0.95 is refused.
    if (engine::CanvasGroup::AlphaOf(*rect) < 1.0f || rect->ComputePlacement().scale.x < 0.999f) return false;
    const auto hit = engine::UIRaycaster::Raycast(rect->GetRootCanvas()->CanvasToScreen(rect->GetWorldRect().Center()));
    // The ray yields a graphic, not the target, so the component that handles it is compared by
    // address. A hit that leads to another component gives false, as does no hit.
    return hit && engine::UIRaycaster::FindHandler(*hit.graphic).component == &target;
}

// SDL returns 1 only for an event that was queued; 0 means it was filtered out, a negative value
// an error. The assertion leaves just this method, so the caller carries on after a failure.
void WindowGameFixture::Push(SDL_Event event) const { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

void WindowGameFixture::Click(const engine::Component& target) {
    const glm::ivec2 at = WindowPoint(target);
    // Taken from the window whose GL context is current on this thread, so the call belongs on the
    // thread that renders.
    const Uint32 window = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = window;
    motion.motion.x = at.x;
    motion.motion.y = at.y;
    Push(motion);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = window;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = at.x;
    press.button.y = at.y;
    Push(press);
    // Keeps press and release in separate frames, so the game sees the button down for one.
    Frames(1);
    // Copying the press keeps the window and the point, even if the node has moved during the
    // frame between.
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.state = SDL_RELEASED;
    Push(release);
    Frames(2);
}

void WindowGameFixture::Type(const std::string& text) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The event holds a fixed array, so longer text is cut to fit with its terminator.
    SDL_strlcpy(typed.text.text, text.c_str(), sizeof(typed.text.text));
    Push(typed);
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.state = SDL_PRESSED;
    enter.key.keysym.sym = SDLK_RETURN;
    enter.key.keysym.scancode = SDL_SCANCODE_RETURN;
    Push(enter);
    Frames(2);
}

// A key pressed with `down` true stays held over the following frames until a second call with
// false.
void WindowGameFixture::Key(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    Push(event);
    Frames(1);
}

void WindowGameFixture::Picture(const std::string& name) {
    const char* directory = std::getenv("FIDGO_SCREEN_SHOTS");
    if (directory == nullptr) return;
    std::filesystem::create_directories(directory);
    // The picture is saved between drawing and presenting, because the back buffer's content is
    // undefined after a swap. Without the variable no frame runs here at all.
    _host->Frame();
    engine::Screenshot::Save(std::string(directory) + "/" + name + ".png");
    _host->Present();
}

bool WindowGameFixture::AcceptConsentAndWaitForMenu() {
    engine::Button* ok = nullptr;
    const bool consent = RunUntil(
        [&] {
            auto* view = engine::FindObjectOfType<fidgo::PolicyView>();
            // Looked up afresh at each poll, since the view or its window may not exist yet. When
            // the wait succeeds, `ok` is the button found by the last poll.
            ok = view != nullptr && view->window ? view->window->okButton.Get() : nullptr;
            return ok != nullptr && Reachable(*ok);
        },
        60);
    if (!consent) return false;
    Click(*ok);
    return WaitForMenu();
}

bool WindowGameFixture::WaitForMenu() {
    return RunUntil(
        [] {
            const fidgo::ScreenMenu* menu = Screen<fidgo::ScreenMenu>();
            return menu != nullptr && menu->IsShowed() && Reachable(*menu->_playButton);
        },
        60);
}

}  // namespace app_test
