// What the keyboard and pad focus costs over the densest arena (29 bots, some 1,450 bubbles): a
// menu of six widgets with a dialog of two over it, laid on the stress level while it plays.
// Finding the focusable widgets (a UI raycast at each widget's centre) runs every frame while the
// focus shows or an arrow key is held over a menu; it is timed against the match's own frame,
// measured in the same run, and against the plainest test of the same widgets (interactable and
// on screen, no raycast).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/MatchSession.h"

namespace {

constexpr std::uint64_t SEED = 7;
constexpr int STRESS_LEVEL = 12;
constexpr double WARM_UP_SECONDS = 2.0;
constexpr long MAX_FRAMES = 20000;

engine::Button* AddButton(engine::Transform* parent, glm::vec2 center) {
    engine::RectTransform* node = engine::RectTransform::CreateNode("button", parent);
    node->anchorMin = node->anchorMax = {0.0f, 0.0f};
    node->anchoredPosition = center;
    node->sizeDelta = {200, 100};
    node->GetGameObject()->AddComponent<engine::Image>();
    return node->GetGameObject()->AddComponent<engine::Button>();
}

void AddMenuWithDialog() {
    engine::RectTransform* menu = engine::RectTransform::CreateNode("BenchMenu");
    menu->GetGameObject()->AddComponent<engine::Canvas>()->sortingOrder = 100;
    for (glm::vec2 at : {glm::vec2{360, 1000}, {360, 700}, {120, 200}, {600, 200}, {640, 1180}, {80, 1180}}) {
        AddButton(menu, at);
    }
    engine::RectTransform* dialog = engine::RectTransform::CreateNode("BenchDialog");
    dialog->GetGameObject()->AddComponent<engine::Canvas>()->sortingOrder = 101;
    engine::RectTransform* blocker = engine::RectTransform::CreateNode("blocker", dialog);
    blocker->Stretch();
    blocker->GetGameObject()->AddComponent<engine::Image>();
    AddButton(dialog, {260, 640});
    AddButton(dialog, {460, 640});
}

void BM_FocusablesOverTheStressArena(benchmark::State& state) {
    engine::Log::SetConsole(false);
    fidgo_bench::MatchSession session(FIDGO_BENCH_DATA_DIR, SEED, STRESS_LEVEL);
    if (!session.IsLaunched() || !session.PlayFor(WARM_UP_SECONDS, MAX_FRAMES)) {
        state.SkipWithError("the stress match did not start");
        return;
    }
    AddMenuWithDialog();
    session.Frame();

    using Clock = std::chrono::steady_clock;
    Clock::duration inFrames{}, inFocus{}, inFloor{};
    std::size_t focusable = 0, onScreen = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        session.Frame();
        const auto t1 = Clock::now();
        focusable = engine::FocusNavigator::Focusables().size();
        const auto t2 = Clock::now();
        onScreen = 0;
        for (const engine::Selectable* widget : engine::Selectable::Enabled()) {
            const auto* rect = static_cast<const engine::RectTransform*>(widget->GetTransform());
            const engine::UIRect area = rect->GetWorldRect();
            if (widget->IsInteractable() && area.Size().x > 0 && area.Size().y > 0) ++onScreen;
        }
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(onScreen);
        inFrames += t1 - t0;
        inFocus += t2 - t1;
        inFloor += t3 - t2;
        if (session.IsFinished()) break;
    }
    auto micros = [&state](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["frame_us"] = micros(inFrames);
    state.counters["focusables_us"] = micros(inFocus);
    state.counters["floor_us"] = micros(inFloor);
    state.counters["share_of_frame_pct"] = 100.0 * micros(inFocus) / micros(inFrames);
    state.counters["focusable"] = static_cast<double>(focusable);
    state.counters["widgets"] = static_cast<double>(onScreen);
    state.counters["objects"] = static_cast<double>(session.Host().Engine().ObjectCount());
}
BENCHMARK(BM_FocusablesOverTheStressArena)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
