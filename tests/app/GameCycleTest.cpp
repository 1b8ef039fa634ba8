// A player's first level from launch to the next level's menu, in a hidden window (SDL's
// offscreen driver) and through real input only: mouse events at the buttons' places on the
// screen and typed text, pushed into the window's event queue. The level is a short one without
// bots (a copy of the game's data), so the autopilot wins it.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/DemoPilot.h"
#include "app/GameHost.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/device/Storage.h"
#include "engine/device/Window.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputAxes.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"
#include "game/core/ConfigAsset.h"
#include "game/match/FidgoGame.h"
#include "game/match/LevelController.h"
#include "game/match/LevelsInforationConfig.h"
#include "game/profile/DefaultProfile.h"
#include "game/profile/SaveFile.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/PolicyView.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/ScreenWin.h"
#include "support/LogCapture.h"
#include "support/ScopedStorageDirectory.h"

namespace app_test {
namespace {

constexpr int SHORT_LEVEL_SECONDS = 5;

// The game's data with a first level of a few seconds and nobody else on the platform.
class ShortLevelData {
public:
    ShortLevelData() {
        _previous = engine::Assets::DataDirectory();
        _root = std::filesystem::temp_directory_path() / ("fidgo-cycle-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        std::filesystem::copy(_previous, _root, std::filesystem::copy_options::recursive);
        const auto path = _root / "config" / "LevelsInforationConfig.json";
        auto levels = nlohmann::ordered_json::parse(*engine::Assets::ReadFile(path));
        levels["_levelData"][0]["_timeLevel"] = SHORT_LEVEL_SECONDS;
        levels["_levelData"][0]["_aiConfigs"] = nlohmann::ordered_json::array();
        std::ofstream(path, std::ios::trunc) << levels.dump(2);
        Use(_root);
    }
    ~ShortLevelData() {
        Use(_previous);
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }

private:
    static void Use(const std::filesystem::path& directory) {
        engine::Assets::SetDataDirectory(directory);
        engine::Assets::ClearCache();
        fidgo::ConfigAsset<fidgo::LevelsInforationConfig>::Unload();
    }
    std::filesystem::path _previous;
    std::filesystem::path _root;
};

class GameCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(std::getenv("FIDGO_TEST_LOG") != nullptr);
        if (const char* data = std::getenv("FIDGO_DATA_DIR")) engine::Assets::SetDataDirectory(data);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::Random::Seed(5);
        engine::Device::SetLanguageOverride(engine::SystemLanguage::English);
        _data = std::make_unique<ShortLevelData>();
        _storage = std::make_unique<testing_support::ScopedStorageDirectory>();
        _logs = std::make_unique<testing_support::LogCapture>();
        fidgo_app::GameHost::Options options;
        options.headless = false;
        options.size = {360, 640};
        _host = std::make_unique<fidgo_app::GameHost>(options);
        if (!_host->HasWindow() || dynamic_cast<engine::GLRenderBackend*>(&_host->Render()->Backend()) == nullptr) {
            GTEST_SKIP() << "no window with a GL context here";
        }
        ASSERT_TRUE(_host->Launch());
        _host->Engine().AddSystem(&_pilot);
    }
    void TearDown() override {
        if (_host) _host->Engine().RemoveSystem(&_pilot);
        _host.reset();
        engine::InputAxes::Clear();
        engine::Device::ClearLanguageOverride();
        _logs.reset();
        _storage.reset();
        _data.reset();
    }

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
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _host->Frame();
            _host->Present();
        }
    }

    // Where a player would put the pointer to press the node: its centre, in window points.
    glm::ivec2 WindowPoint(const engine::Component& target) const {
        const auto* rect = static_cast<const engine::RectTransform*>(target.GetTransform());
        const glm::vec2 pixels = rect->GetRootCanvas()->CanvasToScreen(rect->GetWorldRect().Center());
        const glm::vec2 points = glm::vec2(_host->Window()->Size());
        const glm::vec2 drawable = glm::vec2(_host->Window()->DrawableSize());
        return glm::ivec2(pixels * points / drawable);
    }
    // Whether a tap at the node's centre would reach it: nothing over it, shown in full.
    static bool Reachable(const engine::Component& target) {
        const auto* rect = static_cast<const engine::RectTransform*>(target.GetTransform());
        if (engine::CanvasGroup::AlphaOf(*rect) < 1.0f || rect->ComputePlacement().scale.x < 0.999f) return false;
        const auto hit = engine::UIRaycaster::Raycast(rect->GetRootCanvas()->CanvasToScreen(rect->GetWorldRect().Center()));
        return hit && engine::UIRaycaster::FindHandler(*hit.graphic).component == &target;
    }
    void Push(SDL_Event event) const { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void Click(const engine::Component& target) {
        const glm::ivec2 at = WindowPoint(target);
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
        Frames(1);
        SDL_Event release = press;
        release.type = SDL_MOUSEBUTTONUP;
        release.button.state = SDL_RELEASED;
        Push(release);
        Frames(2);
    }
    void Type(const std::string& text) {
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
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
    template <class T>
    static T* Screen() {
        fidgo::GUIController* screens = fidgo::GUIController::Existing();
        return screens != nullptr ? screens->FoundScreen<T>() : nullptr;
    }

    fidgo_app::DemoPilot _pilot;
    std::unique_ptr<ShortLevelData> _data;
    std::unique_ptr<testing_support::ScopedStorageDirectory> _storage;
    std::unique_ptr<testing_support::LogCapture> _logs;
    std::unique_ptr<fidgo_app::GameHost> _host;
};

TEST_F(GameCycleTest, AcceptNameYourselfWinCollectAndReachTheNextLevel) {
    // The consent window of a fresh installation.
    engine::Button* ok = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            auto* view = engine::FindObjectOfType<fidgo::PolicyView>();
            ok = view != nullptr && view->window ? view->window->okButton.Get() : nullptr;
            return ok != nullptr && Reachable(*ok);
        },
        60));
    Click(*ok);

    // The menu over the arena: name yourself, then Play.
    fidgo::ScreenMenu* menu = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            menu = Screen<fidgo::ScreenMenu>();
            return menu != nullptr && menu->IsShowed() && Reachable(*menu->_playButton);
        },
        60));
    EXPECT_EQ(menu->_levelText->GetText(), "Level 1");
    Click(*menu->_inputNickname);
    ASSERT_TRUE(menu->_inputNickname->IsFocused());
    Type("Tester");
    EXPECT_FALSE(menu->_inputNickname->IsFocused());
    EXPECT_EQ(menu->_inputNickname->GetText(), "Tester");
    Click(*menu->_playButton);
    ASSERT_TRUE(RunUntil([] { return fidgo::FidgoGame::Instance()->LevelController()->Timer() != nullptr; }, 5));
    const int reward = fidgo::FidgoGame::Instance()->LevelController()->CurrentLevelData().Reward();

    // The autopilot plays the short level alone and wins it.
    fidgo::ScreenWin* win = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            win = Screen<fidgo::ScreenWin>();
            return win != nullptr && win->IsShowed() && Reachable(*win->_nextLevelButton);
        },
        SHORT_LEVEL_SECONDS + 60))
        << "outcome decided " << fidgo::FidgoGame::Instance()->LastOutcome().decided << " won "
        << fidgo::FidgoGame::Instance()->LastOutcome().won << " timer "
        << (fidgo::FidgoGame::Instance()->LevelController()->Timer() ? fidgo::FidgoGame::Instance()->LevelController()->Timer()->GetTime() : -99)
        << " win shown " << (win && win->IsShowed()) << " alpha "
        << (win ? engine::CanvasGroup::AlphaOf(*win->_nextLevelButton->GetTransform()) : -1.0f);
    EXPECT_EQ(win->_titleText->GetText(), "Level 1 complete!");
    EXPECT_EQ(win->_addMoneyText->GetText(), std::to_string(reward));
    EXPECT_EQ(win->_doubleAddMoneyText->GetText(), std::to_string(3 * reward));
    Click(*win->_nextLevelButton);

    // Through the loading world to the next level's menu.
    ASSERT_TRUE(RunUntil(
        [&] {
            menu = Screen<fidgo::ScreenMenu>();
            return menu != nullptr && menu->IsShowed() && Reachable(*menu->_playButton);
        },
        60));
    EXPECT_EQ(menu->_levelText->GetText(), "Level 2");
    EXPECT_EQ(menu->_inputNickname->GetText(), "Tester");

    // What the save file holds.
    Frames(2);
    const auto text = engine::Storage::Read("MainProfile.json");
    ASSERT_TRUE(text.has_value());
    const auto saved = fidgo::SaveFile::Decode(*text, [](const std::string&, const std::string&) {});
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->PlayerData.NickName, "Tester");
    EXPECT_EQ(saved->PlayerData.IdLastLevel, 1);
    EXPECT_EQ(saved->PlayerData.Money, fidgo::DefaultProfile::Load()->profileData.PlayerData.Money + reward);
    EXPECT_EQ(_logs->CountContaining("not found!"), 0);
}

}  // namespace
}  // namespace app_test
