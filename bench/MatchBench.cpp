// Where a headless match's frame time goes. The stress level (29 bots and some 1,450 bubbles on
// the 36 x 36 platform) is played by the demo pilot until play has run 10 s; then every frame is
// timed in parts: the navigation system's fixed steps, the physics system's fixed steps, drawing
// (the render system with the null backend) and everything else, which is the game's own work
// (components' hooks, routines, tweens, the UI). Timing probes stand around those systems in the
// engine's system order; the engine itself is untouched.
//
// The floor runs in the same loop: the same scene in bare Bullet (the match's shapes, placements
// and layer filtering, put in the match's poses and given its velocities before every step) and
// in a bare dtCrowd (the same agents on the same mesh, synced to the match before every update).
// The goal: the game's own work and the wrappers' overhead together add at most half the floor.
//
// And every level: simulated seconds per wall-clock second of whole matches, Play to end (goal:
// at least 100x real time). BM_CostSlopes plays copies of the stress level with fewer bots and on
// smaller platforms (the same bubble spacing) and fits the frame's cost per character and per
// 1,000 bubbles. BM_StartUp times the game from nothing to its first frame, headless (0) and in
// an offscreen window (1); goal under 0.5 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameHost.h"
#include "app/TemporaryDirectory.h"
#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "engine/device/Preferences.h"
#include "engine/device/Storage.h"
#include "engine/sdk/Logbook.h"
#include "engine/ui/InputAxes.h"
#include "game/characters/Character.h"
#include "game/core/ConfigAsset.h"
#include "game/match/LevelsInforationConfig.h"
#include "game/match/FidgoObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "support/BareCrowd.h"
#include "support/BarePhysicsWorld.h"
#include "support/MatchSession.h"
#include "support/SweepData.h"
#include "support/SystemTimer.h"

namespace {

using Clock = std::chrono::steady_clock;
using fidgo_bench::SystemTimer;

constexpr std::uint64_t SEED = 7;
constexpr int STRESS_LEVEL = 12;
constexpr double WARM_UP_SECONDS = 10.0;
constexpr int MEASURED_FRAMES = 600;
// Far more than any level needs (the longest lasts 90 s, 5,400 frames), counting the set-up.
constexpr long MAX_FRAMES = 20000;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_StressMatchFrame(benchmark::State& state) {
    engine::Log::SetConsole(false);
    fidgo_bench::MatchSession session(FIDGO_BENCH_DATA_DIR, SEED, STRESS_LEVEL);
    if (!session.IsLaunched() || !session.PlayFor(WARM_UP_SECONDS, MAX_FRAMES)) {
        state.SkipWithError("the stress match did not reach its measured part");
        return;
    }
    engine::Engine& engine = session.Host().Engine();
    engine::NavigationSystem* navigation = engine::NavigationSystem::Current();
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Current();
    if (navigation == nullptr || navigation->GetNavMesh() == nullptr || physics == nullptr) {
        state.SkipWithError("the match has no navigation mesh or no physics");
        return;
    }

    // The floor is copied from the match as it stands now.
    fidgo_bench::BarePhysicsWorld bareWorld;
    fidgo_bench::BareCrowd bareCrowd(*navigation->GetNavMesh());

    SystemTimer navigationTimer(SystemTimer::PhaseType::FixedStep);
    SystemTimer physicsTimer(SystemTimer::PhaseType::FixedStep);
    SystemTimer drawTimer(SystemTimer::PhaseType::Draw);
    navigationTimer.Wrap(engine, *navigation);
    physicsTimer.Wrap(engine, *physics);
    drawTimer.Wrap(engine, *session.Host().Render());
    navigationTimer.SetBefore([&bareCrowd] { bareCrowd.Capture(); });
    physicsTimer.SetBefore([&bareWorld] { bareWorld.CapturePoses(); });
    physicsTimer.SetAfter([&bareWorld] { bareWorld.CaptureVelocities(); });
    auto hookTime = [&] { return navigationTimer.HookElapsed() + physicsTimer.HookElapsed(); };

    Clock::duration frameTime{}, bareStepTime{}, bareCrowdTime{};
    for (auto _ : state) {
        const Clock::duration hooksBefore = hookTime();
        const Clock::time_point start = Clock::now();
        session.FrameOnly();
        // The capture for the replay is the benchmark's, not the game's.
        const Clock::duration frame = Clock::now() - start - (hookTime() - hooksBefore);
        state.SetIterationTime(std::chrono::duration<double>(frame).count());
        frameTime += frame;
        session.AfterFrame();
        bareCrowdTime += bareCrowd.ReplayCaptured();
        bareStepTime += bareWorld.ReplayCaptured();
    }
    if (!session.IsPlaying()) {
        state.SkipWithError("the match ended while it was measured");
        return;
    }

    const double frames = static_cast<double>(state.iterations());
    const double frameMs = Milliseconds(frameTime) / frames;
    const double navigationMs = Milliseconds(navigationTimer.Elapsed()) / frames;
    const double physicsMs = Milliseconds(physicsTimer.Elapsed()) / frames;
    const double drawMs = Milliseconds(drawTimer.Elapsed()) / frames;
    const double otherMs = frameMs - navigationMs - physicsMs - drawMs;
    const double bareStepMs = Milliseconds(bareStepTime) / frames;
    const double bareCrowdMs = Milliseconds(bareCrowdTime) / frames;
    const double floorMs = bareStepMs + bareCrowdMs;
    const double wrapperMs = navigationMs + physicsMs - floorMs;
    state.counters["frame_ms"] = frameMs;
    state.counters["navigation_ms"] = navigationMs;
    state.counters["physics_ms"] = physicsMs;
    state.counters["draw_ms"] = drawMs;
    state.counters["other_ms"] = otherMs;
    state.counters["bare_step_ms"] = bareStepMs;
    state.counters["bare_crowd_ms"] = bareCrowdMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["wrapper_ms"] = wrapperMs;
    // What the game adds above the libraries: its own work and the systems' overhead over the
    // bare step and crowd; the second ratio counts drawing in as well.
    state.counters["ratio"] = (otherMs + wrapperMs) / floorMs;
    state.counters["ratio_with_draw"] = (otherMs + wrapperMs + drawMs) / floorMs;
    state.counters["goal_ratio"] = 0.5;
    state.counters["steps_per_frame"] = static_cast<double>(physicsTimer.Calls()) / frames;
    state.counters["bodies"] = static_cast<double>(bareWorld.BodyCount());
    state.counters["objects"] = static_cast<double>(bareWorld.ObjectCount());
    state.counters["pairs"] = static_cast<double>(physics->CandidatePairCount());
    state.counters["bare_pairs"] = bareWorld.PairCount();
    state.counters["agents"] = bareCrowd.AgentCount();
}
BENCHMARK(BM_StressMatchFrame)->Iterations(MEASURED_FRAMES)->UseManualTime()->Unit(benchmark::kMillisecond);

// A whole match of a standard level, from Play to the decision; the time is the match's.
void BM_WholeMatch(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        fidgo_bench::MatchSession session(FIDGO_BENCH_DATA_DIR, SEED, level);
        if (!session.IsLaunched() || !session.PlayToEnd(MAX_FRAMES)) {
            state.SkipWithError("the match was not decided");
            return;
        }
        const auto report = nlohmann::json::parse(session.Report());
        const double game = report["game_seconds"].get<double>();
        const double wall = report["wall_ms"].get<double>() / 1000.0;
        state.SetIterationTime(wall);
        gameSeconds += game;
        wallSeconds += wall;
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = gameSeconds / wallSeconds;
    state.counters["goal_x"] = 100.0;
}
BENCHMARK(BM_WholeMatch)->DenseRange(0, STRESS_LEVEL)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Mean milliseconds of the game's frame `frames` frames long, 5 s into a match of `level` in
// `data`, with the number of characters and bubbles it had; nothing when it did not get there.
struct SweepPoint {
    double frameMs = 0;
    double characters = 0;
    double bubbles = 0;
};
std::optional<SweepPoint> MeasureSweepPoint(const std::filesystem::path& data, int level, int frames) {
    // The level list is kept once read: read it again from this data, and forget it afterwards.
    fidgo::ConfigAsset<fidgo::LevelsInforationConfig>::Unload();
    struct Forget {
        ~Forget() { fidgo::ConfigAsset<fidgo::LevelsInforationConfig>::Unload(); }
    } forget;
    fidgo_bench::MatchSession session(data, SEED, level);
    if (!session.IsLaunched() || !session.PlayFor(5.0, MAX_FRAMES)) return std::nullopt;
    Clock::duration total{};
    int measured = 0;
    for (int i = 0; i < frames && session.IsPlaying(); ++i, ++measured) {
        const Clock::time_point start = Clock::now();
        session.FrameOnly();
        total += Clock::now() - start;
        session.AfterFrame();
    }
    if (measured < frames) return std::nullopt;
    SweepPoint point;
    point.frameMs = Milliseconds(total) / measured;
    engine::Engine& engine = session.Host().Engine();
    point.characters = static_cast<double>(engine.FindObjectsOfType<fidgo::Character>().size());
    point.bubbles = static_cast<double>(engine.FindObjectsOfType<fidgo::FidgoObject>().size());
    return point;
}

// The least-squares slope of y over x.
double Slope(const std::vector<std::pair<double, double>>& points) {
    double mx = 0, my = 0;
    for (const auto& [x, y] : points) {
        mx += x;
        my += y;
    }
    mx /= static_cast<double>(points.size());
    my /= static_cast<double>(points.size());
    double sxy = 0, sxx = 0;
    for (const auto& [x, y] : points) {
        sxy += (x - mx) * (y - my);
        sxx += (x - mx) * (x - mx);
    }
    return sxx > 0 ? sxy / sxx : 0.0;
}

void BM_CostSlopes(benchmark::State& state) {
    engine::Log::SetConsole(false);
    constexpr int FRAMES = 300;
    constexpr int FULL_BOTS = 29;
    std::vector<std::pair<double, double>> byCharacter, byBubbles;
    for (auto _ : state) {
        byCharacter.clear();
        byBubbles.clear();
        // Characters at the full platform; bubbles (the platform's size) with every bot.
        for (const int bots : {5, 17, FULL_BOTS}) {
            fidgo_bench::SweepData data(FIDGO_BENCH_DATA_DIR, STRESS_LEVEL, bots, 1.0f);
            const auto point = data.IsReady() ? MeasureSweepPoint(data.Directory(), STRESS_LEVEL, FRAMES) : std::nullopt;
            if (!point) {
                state.SkipWithError("a sweep of the characters did not play");
                return;
            }
            byCharacter.emplace_back(point->characters, point->frameMs);
        }
        for (const float scale : {0.7f, 0.85f, 1.0f}) {
            fidgo_bench::SweepData data(FIDGO_BENCH_DATA_DIR, STRESS_LEVEL, FULL_BOTS, scale);
            const auto point = data.IsReady() ? MeasureSweepPoint(data.Directory(), STRESS_LEVEL, FRAMES) : std::nullopt;
            if (!point) {
                state.SkipWithError("a sweep of the bubbles did not play");
                return;
            }
            byBubbles.emplace_back(point->bubbles / 1000.0, point->frameMs);
        }
    }
    state.counters["us_per_character"] = Slope(byCharacter) * 1000.0;
    state.counters["ms_per_1000_bubbles"] = Slope(byBubbles);
    state.counters["frame_ms_full"] = byBubbles.back().second;
    state.counters["bubbles_full"] = byBubbles.back().first * 1000.0;
    state.counters["bubbles_least"] = byBubbles.front().first * 1000.0;
}
BENCHMARK(BM_CostSlopes)->Iterations(1)->Unit(benchmark::kMillisecond);

// From nothing to the end of the first frame: the host and its systems (and window), the game's
// content and its first world.
void BM_StartUp(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const bool window = state.range(0) != 0;
    if (window) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (auto _ : state) {
        fidgo_app::TemporaryDirectory profile("fidgo-bench");
        engine::Assets::SetDataDirectory(FIDGO_BENCH_DATA_DIR);
        engine::Storage::SetDirectory(profile.Path());
        engine::Preferences::Reload();
        engine::Logbook::SetFile(profile.Path() / "analytics.jsonl");
        engine::Random::Seed(SEED);
        const Clock::time_point start = Clock::now();
        {
            fidgo_app::GameHost::Options options;
            options.headless = !window;
            fidgo_app::GameHost host(options);
            if (!host.Launch()) {
                state.SkipWithError("the game did not launch");
                return;
            }
            host.Frame();
            host.Present();
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        }
        engine::InputAxes::Clear();
        engine::Logbook::SetFile({});
    }
    state.counters["goal_ms"] = 500.0;
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
