// The UI's share of a frame on the game's own screens: the menu with the top bar over the arena,
// the skin shop opened from it (its tiles, turning rays and the showcase's picture), and the
// in-match HUD a few seconds into a level (scores, timer, joystick), headless. An
// iteration gathers the UI of the frame as the renderer does (the canvases walked, panels,
// pictures and glyphs put into the quad stream) with nothing changed since the last frame; the
// floor is the same walk over the screens' canvases with every screen hidden. Counters: the UI's
// draw calls and quads. The goals: at most 0.1 ms of CPU a frame, and at most 10 draw calls a
// screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/GameHost.h"
#include "app/MatchFlow.h"
#include "app/TemporaryDirectory.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Preferences.h"
#include "engine/device/Storage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ui/UiFrame.h"
#include "engine/render/ui/UiGather.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/skins/ScreenShopSkin.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/PolicyManager.h"

namespace {

// The whole game headless, on a fresh profile that has accepted the privacy policy.
class Game {
public:
    Game() : _profile("fidgo-screensbench") {
        engine::Log::SetEnabled(false);
        const char* data = std::getenv("FIDGO_DATA_DIR");
        engine::Assets::SetDataDirectory(data != nullptr ? data : FIDGO_BENCH_DATA_DIR);
        engine::Storage::SetDirectory(_profile.Path());
        engine::Preferences::Reload();
        engine::Preferences::SetInt(fidgo::PolicyManager::PREFS_KEY, 1);
        engine::Random::Seed(3);
        _host = std::make_unique<fidgo_app::GameHost>(fidgo_app::GameHost::Options{});
        _host->Launch();
    }

    // Runs frames until the next button to press is of `type`; false after `frames`.
    bool WaitFor(fidgo_app::MatchFlow::StepType type, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (fidgo_app::MatchFlow::Next().type == type) return true;
            _host->Frame();
        }
        return false;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) _host->Frame();
    }
    void Press(fidgo_app::MatchFlow::StepType type) {
        if (WaitFor(type, 600)) fidgo_app::MatchFlow::Next().button->Click();
        Frames(1);
    }
    engine::UiGather& Ui() { return _host->Render()->Ui(); }

private:
    fidgo_app::TemporaryDirectory _profile;
    std::unique_ptr<fidgo_app::GameHost> _host;
};

void Measure(benchmark::State& state, Game& game, bool hidden) {
    fidgo::GUIController* screens = fidgo::GUIController::Instance();
    std::vector<engine::Ref<fidgo::GUIScreen>> shown;
    if (hidden) {
        for (const auto& screen : screens->screens) {
            if (screen && screen->GetGameObject()->IsActiveSelf()) {
                shown.push_back(screen);
                screen->GetGameObject()->SetActive(false);
            }
        }
    }
    engine::UiFrame frame;
    game.Ui().Gather(frame);  // layouts built once, as on the first frame a screen shows
    for (auto _ : state) {
        frame.Clear();
        game.Ui().Gather(frame);
        benchmark::DoNotOptimize(frame.vertices.data());
    }
    const engine::RenderStats counted = frame.Count();
    state.counters["ui_draw_calls"] = counted.uiDrawCalls;
    state.counters["ui_quads"] = static_cast<double>(frame.QuadCount());
    for (const auto& screen : shown) {
        if (screen) screen->GetGameObject()->SetActive(true);
    }
}

// One game for all: the menu is measured first, then Play is pressed for the HUD. It ends
// before the program does, while everything it runs on still exists.
std::unique_ptr<Game>& Holder() {
    static std::unique_ptr<Game> game;
    return game;
}
Game& TheGame() {
    if (!Holder()) Holder() = std::make_unique<Game>();
    return *Holder();
}

void AtMenu(benchmark::State& state) {
    static const bool ready = [] {
        if (!TheGame().WaitFor(fidgo_app::MatchFlow::StepType::Play, 600)) return false;
        TheGame().Frames(30);
        return true;
    }();
    if (!ready) state.SkipWithError("the menu never came up");
}

void AtMenuOnce() { TheGame().WaitFor(fidgo_app::MatchFlow::StepType::Play, 600); }

void AtShop(benchmark::State& state) {
    static const bool ready = [] {
        AtMenuOnce();
        fidgo::GUIController::Instance()->FoundScreen<fidgo::ScreenMenu>()->_shopSkinButton->Click();
        TheGame().Frames(30);
        return fidgo::GUIController::Instance()->FoundScreen<fidgo::ScreenShopSkin>()->IsShowed();
    }();
    if (!ready) state.SkipWithError("the shop did not open");
}

void InMatch(benchmark::State& state) {
    static const bool ready = [] {
        AtMenuOnce();
        if (auto* shop = fidgo::GUIController::Instance()->FoundScreen<fidgo::ScreenShopSkin>(); shop->IsShowed()) {
            shop->CloseScreen();
            TheGame().Frames(30);
        }
        TheGame().Press(fidgo_app::MatchFlow::StepType::Play);
        TheGame().Frames(180);
        return fidgo_app::MatchFlow::Next().type == fidgo_app::MatchFlow::StepType::None;
    }();
    if (!ready) state.SkipWithError("the match did not start");
}

void BM_Menu(benchmark::State& state) {
    AtMenu(state);
    Measure(state, TheGame(), false);
}
void BM_MenuFloor(benchmark::State& state) {
    AtMenu(state);
    Measure(state, TheGame(), true);
}
void BM_Shop(benchmark::State& state) {
    AtShop(state);
    Measure(state, TheGame(), false);
}
void BM_ShopFloor(benchmark::State& state) {
    AtShop(state);
    Measure(state, TheGame(), true);
}
void BM_Hud(benchmark::State& state) {
    InMatch(state);
    Measure(state, TheGame(), false);
}
void BM_HudFloor(benchmark::State& state) {
    InMatch(state);
    Measure(state, TheGame(), true);
}

BENCHMARK(BM_Menu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Shop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShopFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hud)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    Holder().reset();
    benchmark::Shutdown();
    return 0;
}
