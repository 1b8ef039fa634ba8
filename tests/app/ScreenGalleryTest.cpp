// Every screen of the game, reached in a whole game on the shipped data, in each of the six
// languages and on a tall phone, a small phone and a landscape screen: each shown text fits its
// label's box (names may be cut with an ellipsis) and each button lies on the screen. Headless by
// default; with FIDGO_SCREEN_SHOTS=DIR the same walk runs in a hidden window for English, Russian
// and Japanese and writes one picture per screen into DIR, for looking at.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "app/MatchFlow.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/render/Screenshot.h"
#include "engine/render/text/LabelLayout.h"
#include "engine/sdk/RewardedVideos.h"
#include "engine/sdk/VideoBreak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputAxes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInputSystem.h"
#include "game/core/GameManager.h"
#include "game/match/FidgoGame.h"
#include "game/match/LevelController.h"
#include "game/localization/DLocalizationManager.h"
#include "game/profile/DataManager.h"
#include "game/skins/ScreenShopSkin.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/ScreenExtraLife.h"
#include "game/ui/screens/ScreenExtraTime.h"
#include "game/ui/screens/ScreenFail.h"
#include "game/ui/screens/ScreenGame.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/ScreenSetting.h"
#include "game/ui/screens/ScreenWin.h"
#include "game/ui/widgets/CustomToast.h"
#include "game/ui/widgets/ToastMessage.h"
#include "support/LogCapture.h"
#include "support/ScopedStorageDirectory.h"

namespace app_test {
namespace {

struct Setting {
    const char* language;
    glm::ivec2 size;
};

std::string ShotDirectory() {
    const char* dir = std::getenv("FIDGO_SCREEN_SHOTS");
    return dir != nullptr ? dir : "";
}

class ScreenGalleryTest : public ::testing::TestWithParam<Setting> {
protected:
    void SetUp() override {
        engine::Log::SetConsole(std::getenv("FIDGO_TEST_LOG") != nullptr);
        if (const char* data = std::getenv("FIDGO_DATA_DIR")) engine::Assets::SetDataDirectory(data);
        _shots = ShotDirectory();
        const std::string language = GetParam().language;
        if (!_shots.empty() && language != "EN" && language != "RU" && language != "JP") GTEST_SKIP() << "pictures in three languages";
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::Random::Seed(99);
        engine::Device::SetLanguageOverride(engine::ParseSystemLanguage(language));
        _storage = std::make_unique<testing_support::ScopedStorageDirectory>();
        _logs = std::make_unique<testing_support::LogCapture>();
        fidgo_app::GameHost::Options options;
        options.headless = _shots.empty();
        options.size = GetParam().size;
        _host = std::make_unique<fidgo_app::GameHost>(options);
        ASSERT_TRUE(_host->Launch());
    }
    void TearDown() override {
        _host.reset();
        engine::InputAxes::Clear();
        engine::Device::ClearLanguageOverride();
        _logs.reset();
        _storage.reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _host->Frame();
            _host->Present();
        }
    }
    // Seconds as the game's animations count them: each frame's time, capped as the engine caps
    // it (a slow frame in a window, a picture being read back, counts a third of a second).
    void Seconds(float seconds) {
        float elapsed = 0.0f;
        while (elapsed < seconds) {
            Frames(1);
            elapsed += std::min(engine::Time::UnscaledDeltaTime(), engine::Time::MAXIMUM_DELTA_TIME);
        }
    }
    // Frames until `done` holds, for at most `seconds` as Seconds counts them.
    template <class F>
    bool RunUntil(F&& done, float seconds) {
        float elapsed = 0.0f;
        while (!done() && elapsed < seconds) {
            Frames(1);
            elapsed += std::min(engine::Time::UnscaledDeltaTime(), engine::Time::MAXIMUM_DELTA_TIME);
        }
        return done();
    }
    void Press(const engine::Button& button) {
        const auto* rect = static_cast<const engine::RectTransform*>(button.GetTransform());
        const glm::vec2 at = rect->GetRootCanvas()->CanvasToScreen(rect->GetWorldRect().Center());
        _host->UIInput().PointerDown(engine::UIInputSystem::MOUSE_POINTER_ID, at);
        _host->UIInput().PointerUp(engine::UIInputSystem::MOUSE_POINTER_ID, at);
        Frames(1);
    }
    bool PressNext(fidgo_app::MatchFlow::StepType type) {
        if (!RunUntil([type] { return fidgo_app::MatchFlow::Next().type == type; }, 10)) return false;
        Press(*fidgo_app::MatchFlow::Next().button);
        return true;
    }

    // What a player sees now: every text fits and every button is on the screen.
    void Look(const std::string& name) {
        SCOPED_TRACE(name.empty() ? "between pictures" : name);
        ++_looked;
        for (engine::Canvas* canvas : engine::Canvas::RootCanvasesInDrawOrder()) {
            const glm::vec2 screen = canvas->Size();
            CheckUnder(*canvas->GetTransform(), screen, name);
        }
        if (_shots.empty() || name.empty()) return;
        _host->Frame();
        const auto image = engine::Screenshot::Capture();
        _host->Present();
        std::filesystem::create_directories(_shots);
        const Setting& setting = GetParam();
        engine::Screenshot::WritePng(
            image, fmt::format("{}/{}-{}x{}-{}.png", _shots, name, setting.size.x, setting.size.y, setting.language));
    }
    void CheckUnder(const engine::Transform& node, glm::vec2 screen, const std::string& name) {
        const engine::GameObject* object = node.GetGameObject();
        if (!object->IsActiveSelf() || engine::CanvasGroup::AlphaOf(node) <= 0.0f) return;
        if (const auto* label = object->GetComponent<engine::Text>(); label != nullptr && label->IsEnabled() &&
                                                                        !label->GetText().empty()) {
            const engine::RectTransform* rect = label->Rect();
            const glm::vec2 box = rect->Size();
            if (label->ellipsis) {
                // A cut line still has to fit the box's height.
                EXPECT_TRUE(engine::LabelLayout::Fits(*label, {1e6f, box.y}, engine::LabelLayout::FontSizeIn(*label, box)))
                    << object->GetName() << ": '" << label->GetText() << "'";
            } else {
                EXPECT_TRUE(engine::LabelLayout::FitsItsRect(*label))
                    << object->GetName() << " (" << box.x << "x" << box.y << "): '" << label->GetText() << "'";
            }
        }
        if (const auto* button = object->GetComponent<engine::Button>(); button != nullptr && button->IsInteractable()) {
            const engine::UIRect r = static_cast<const engine::RectTransform&>(node).GetWorldRect();
            EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= screen.x + 0.5f && r.max.y <= screen.y + 0.5f)
                << node.GetParent()->GetGameObject()->GetName() << "/" << object->GetName() << " lies off the screen";
        }
        for (const engine::Transform* child : node.Children()) CheckUnder(*child, screen, name);
    }

    // The back key, as the window reports it or as a headless run sets it.
    void Back() {
        if (_host->HasWindow()) {
            SDL_Event event{};
            event.type = SDL_KEYDOWN;
            event.key.keysym.sym = SDLK_ESCAPE;
            event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            SDL_PushEvent(&event);
            Frames(1);
        } else {
            engine::Device::SetBackKeyDown(true);
            Frames(1);
            engine::Device::SetBackKeyDown(false);
        }
    }
    template <class T>
    T* Show() {
        fidgo::GUIController* screens = fidgo::GUIController::Instance();
        T* screen = screens->FoundScreen<T>();
        screens->ShowScreen(screen, false);
        return screen;
    }
    template <class T>
    void Hide() {
        fidgo::GUIController::Instance()->HideScreen<T>();
        Seconds(0.3f);
    }

    std::string _shots;
    int _looked = 0;
    std::unique_ptr<testing_support::ScopedStorageDirectory> _storage;
    std::unique_ptr<testing_support::LogCapture> _logs;
    std::unique_ptr<fidgo_app::GameHost> _host;
};

TEST_P(ScreenGalleryTest, EveryScreenFitsItsTextsAndButtons) {
    using Step = fidgo_app::MatchFlow::StepType;
    Seconds(0.6f);
    Look("01-consent");
    ASSERT_TRUE(PressNext(Step::Consent));
    ASSERT_TRUE(RunUntil([] { return fidgo::FidgoGame::Existing() != nullptr; }, 2));
    Frames(8);
    Look("02-fake-loading");

    // The longest texts a player meets: a nickname as long as the field takes in wide letters, a
    // three-digit level, the most money there can be.
    ASSERT_TRUE(RunUntil([] { return fidgo_app::MatchFlow::Next().type == Step::Play; }, 10));
    fidgo::DataManager* data = fidgo::DataManager::Instance();
    data->SetNewNickName("WWWWWWWWWWWWWWWW");
    data->SetIdLevel(122);
    data->SetMoney(fidgo::PlayerData::MAX_MONEY);
    Show<fidgo::ScreenMenu>();
    Seconds(0.5f);
    Look("03-menu");

    Press(*fidgo::GUIController::Instance()->FoundScreen<fidgo::ScreenMenu>()->_settingButton);
    Seconds(0.5f);
    Look("04-settings");
    Press(*fidgo::GUIController::Instance()->FoundScreen<fidgo::ScreenSetting>()->_closeButton);
    Seconds(0.3f);

    // The shop, then a skin won with the most money there can be.
    Press(*fidgo::GUIController::Instance()->FoundScreen<fidgo::ScreenMenu>()->_shopSkinButton);
    Seconds(0.5f);
    fidgo::ScreenShopSkin* shop = fidgo::GUIController::Instance()->FoundScreen<fidgo::ScreenShopSkin>();
    ASSERT_TRUE(shop->IsShowed());
    Look("05-shop");
    Press(*shop->_buyButton);
    ASSERT_TRUE(RunUntil([shop] { return !shop->IsUnlocking(); }, 5));
    Seconds(1.0f);
    Look("06-shop-won");
    Press(*shop->_closeButton);
    Seconds(0.4f);

    Back();
    Seconds(0.5f);
    Look("07-exit");
    Back();
    Seconds(0.4f);

    fidgo::FidgoGame::Instance()->LevelController()->SetNewNamePlayer();
    ASSERT_TRUE(PressNext(Step::Play));
    Seconds(3.0f);
    fidgo::GUIController::Instance()->FoundScreen<fidgo::ScreenGame>()->ShowChant();
    Seconds(0.4f);
    Look("08-hud");
    // The match stands still while the result screens are looked at.
    fidgo::GameManager::Instance()->SetStateGame(fidgo::StateGameEnum::Pause);

    fidgo::ScreenExtraTime* offer = Show<fidgo::ScreenExtraTime>();
    Seconds(2.5f);
    // Headless the clock is exact; a window on a busy machine may lose a beat.
    if (_shots.empty()) {
        EXPECT_EQ(offer->_timerText->GetText(), "3");
        EXPECT_TRUE(offer->_noButton->GetGameObject()->IsActiveSelf());
    }
    Look("09-extra-time");
    Hide<fidgo::ScreenExtraTime>();
    Show<fidgo::ScreenExtraLife>();
    Seconds(2.5f);
    Look("10-extra-life");
    Hide<fidgo::ScreenExtraLife>();

    fidgo::ScreenFail* fail = fidgo::GUIController::Instance()->FoundScreen<fidgo::ScreenFail>();
    Show<fidgo::ScreenFail>();
    Seconds(1.6f);
    for (int place : {1, 2, 4, 30, 3}) {
        fail->Init(place);
        Look(place == 3 ? "11-fail" : "");
    }
    Hide<fidgo::ScreenFail>();

    fidgo::ScreenWin* win = fidgo::GUIController::Instance()->FoundScreen<fidgo::ScreenWin>();
    win->Init(2500);
    Show<fidgo::ScreenWin>();
    Seconds(3.4f);
    Look("12-win");
    fidgo::ToastMessage::ShowCustom(fidgo::DLocalizationManager::Instance()->GetLocalText("video_failed"));
    Seconds(0.4f);
    Look("");
    // The tripled reward's video break, closed before its end: the toast says it was skipped.
    Press(*win->_doubleRewardMoneyButton);
    engine::VideoBreak* video = engine::RewardedVideos::Get().Break();
    ASSERT_NE(video, nullptr);
    Seconds(1.2f);
    Look("13-video-break");
    Press(*video->CloseButton());
    Seconds(0.4f);
    EXPECT_EQ(engine::FindObjectOfType<fidgo::CustomToast>()->text->GetText(),
              fidgo::DLocalizationManager::Instance()->GetLocalText("video_skipped"));
    Look("14-toast");

    ASSERT_TRUE(PressNext(Step::Collect));
    Frames(2);
    Look("15-loading");
    EXPECT_EQ(_looked, 15 + 5);
    EXPECT_EQ(_logs->CountContaining("not found!"), 0);
}

const Setting SETTINGS[] = {
    {"EN", {720, 1280}}, {"RU", {720, 1280}}, {"CN", {720, 1280}}, {"JP", {720, 1280}}, {"DE", {720, 1280}},
    {"PT", {720, 1280}}, {"EN", {1280, 720}}, {"RU", {1280, 720}}, {"JP", {1280, 720}}, {"DE", {1280, 720}},
    {"EN", {360, 640}},  {"RU", {360, 640}},  {"JP", {360, 640}},  {"PT", {360, 640}},
};

INSTANTIATE_TEST_SUITE_P(Screens, ScreenGalleryTest, ::testing::ValuesIn(SETTINGS), [](const auto& info) {
    return fmt::format("{}_{}x{}", info.param.language, info.param.size.x, info.param.size.y);
});

}  // namespace
}  // namespace app_test
