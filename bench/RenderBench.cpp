// Drawing the arena's load: 1,000 bubbles (one dome mesh, each with its own colour) and 30
// figures (capsules) that move every frame, at a portrait phone's 720 x 1280. The GL run draws
// offscreen (software rendering where there is no GPU) and waits for the picture each frame; the
// null run measures gathering and batching alone. Counters: draw calls, triangles, and frame-time
// percentiles in milliseconds. FIDGO_BENCH_SCREENSHOT=FILE.png saves the GL runs' last picture.
//
// BM_DrawLevel plays a level through the whole game two seconds into the match, in the game's
// own window (720 x 1280, offscreen, with the settings the game chooses for its renderer): every
// level from the first (0) to the densest, "Colosseum" (12: about 1,450 bubbles, 30 skinned
// characters with their name labels). An iteration is one whole frame of the game (logic,
// physics, bots, drawing) and the wait for its picture; render_p50_ms and render_p95_ms time the
// drawing alone (gathering, submitting and that wait), split into submit_p50_ms/submit_p95_ms
// (the game's thread gathering and handing over the frame, and any wait the driver makes it do
// meanwhile) and finish_p50_ms/finish_p95_ms (the wait for the rest of the picture after that),
// frame_p95_ms the whole frame, cpu_all_ms
// the work of every thread per frame (a software rasteriser's threads included). The goals: at
// most 60 draw calls and 150,000 triangles a frame, and the frame within budget_ms (16.7 ms).
// Run it on two cores with LP_NUM_THREADS=2 to see a software rasteriser on a small machine.
//
// BM_WindowMemory plays 600 frames of Colosseum in the window and reports the process's peak
// resident memory (peak_mb; goal at most 150 MB): run it in a process of its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <memory>
#include <vector>

#include <sys/resource.h>

#include "app/GameHost.h"
#include "app/MatchFlow.h"
#include "app/ProfileSeed.h"
#include "app/TemporaryDirectory.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/FreeMemory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Preferences.h"
#include "engine/device/Storage.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/sdk/Logbook.h"
#include "game/core/GameManager.h"
#include "game/match/FidgoGame.h"
#include "game/match/LevelController.h"
#include "game/match/SpawnController.h"
#include "game/ui/screens/PolicyManager.h"

namespace {

constexpr int WIDTH = 720;
constexpr int HEIGHT = 1280;
constexpr int BUBBLE_COLUMNS = 25;
constexpr int BUBBLE_ROWS = 40;
constexpr int FIGURES = 30;

// Walks a circle, as a figure crossing the platform would keep its transform changing.
class Walker : public engine::Component {
public:
    glm::vec3 centre{0.0f};
    float phase = 0.0f;

protected:
    void Update() override {
        phase += engine::Time::DeltaTime();
        GetTransform()->SetPosition(centre + glm::vec3(1.5f * std::cos(phase), 0.7f, 1.5f * std::sin(phase)));
        GetTransform()->SetEulerAngles({0.0f, phase * 57.3f, 0.0f});
    }
};

void BuildArena() {
    using engine::Material;
    auto camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->GetGameObject()->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    camera->GetTransform()->SetPosition({0, 26, -22});
    camera->GetTransform()->SetEulerAngles({48, 0, 0});
    engine::GameObject::Create("sun")->AddComponent<engine::Light>()->GetTransform()->SetEulerAngles({50, -30, 0});

    auto platform = engine::GameObject::Create("platform")->AddComponent<engine::MeshRenderer>();
    platform->SetMesh(std::make_shared<engine::Mesh>(engine::MeshBuilder::RoundedBox({15, 1, 23}, 0.3f, 2)));
    platform->SetSharedMaterial(std::make_shared<Material>("Platform"));
    platform->GetTransform()->SetPosition({0, -0.5f, 0});

    auto dome = std::make_shared<engine::Mesh>(engine::MeshBuilder::Dome(0.25f));
    auto bubble = std::make_shared<Material>("Bubble");
    for (int i = 0; i < BUBBLE_COLUMNS * BUBBLE_ROWS; ++i) {
        auto* renderer = engine::GameObject::Create("bubble")->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(dome);
        renderer->SetSharedMaterial(bubble);
        const int column = i % BUBBLE_COLUMNS, row = i / BUBBLE_COLUMNS;
        const engine::Color color{0.3f + 0.35f * (column % 3), 0.4f, 0.3f + 0.7f * (row % 4) / 3.0f, 1};
        renderer->GetMaterials()[0]->SetColor(Material::COLOR, color);
        renderer->GetTransform()->SetPosition(
            {(column - BUBBLE_COLUMNS / 2) * 0.55f, 0, (row - BUBBLE_ROWS / 2) * 0.55f});
    }

    auto capsule = std::make_shared<engine::Mesh>(engine::MeshBuilder::Capsule(0.35f, 1.4f));
    auto figure = std::make_shared<Material>("Figure");
    for (int i = 0; i < FIGURES; ++i) {
        engine::GameObject* object = engine::GameObject::Create("figure");
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(capsule);
        renderer->SetSharedMaterial(figure);
        renderer->SetCastShadows(true);
        renderer->GetMaterials()[0]->SetColor(Material::COLOR, {1.0f, 0.2f + 0.8f * i / FIGURES, 0.2f, 1});
        auto* walker = object->AddComponent<Walker>();
        walker->centre = {(i % 6 - 2.5f) * 2.2f, 0, (i / 6 - 2) * 3.6f};
        walker->phase = static_cast<float>(i);
    }
}

void ReportCounters(benchmark::State& state, const engine::RenderSystem& system) {
    const engine::FrameStats& stats = system.Stats();
    state.counters["draw_calls"] = stats.Last().drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.Last().triangles);
    std::size_t drawnInstances = 0;
    for (const auto& batch : system.LastFrame().views.at(0).opaque) drawnInstances += batch.instances.size();
    state.counters["instances"] = static_cast<double>(drawnInstances);
    state.counters["p50_ms"] = stats.Percentile(50) * 1e3;
    state.counters["p95_ms"] = stats.Percentile(95) * 1e3;
    state.counters["p99_ms"] = stats.Percentile(99) * 1e3;
}

void BM_DrawArenaGL(benchmark::State& state) {
    engine::Log::SetConsole(false);
    // No display needed: SDL's offscreen driver gives a GL context through EGL. A driver chosen
    // by the caller (a virtual X server, say) is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Window::Options options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.hidden = true;
    options.vsync = false;
    options.msaaSamples = static_cast<int>(state.range(0));
    options.multisampleInSoftware = true;  // the cost of samples is what this compares
    options.depthInSoftware = true;        // in the window's own buffers
    auto window = engine::Window::Create(options);
    auto backend = window ? engine::GLRenderBackend::Create(*window) : nullptr;
    if (!backend) {
        state.SkipWithError("no GL context");
        return;
    }
    state.counters["msaa_samples"] = window->MsaaSamples();
    engine::GLRenderBackend* gl = backend.get();
    engine::Engine engine;
    engine.RegisterWorld("arena", BuildArena);
    engine.LoadWorldNow("arena");
    engine::RenderSystem system(std::move(backend));
    engine.AddSystem(&system);
    engine.RunFrames(3);
    gl->Finish();
    system.Stats().Reset();
    for (auto _ : state) {
        engine.Frame();
        gl->Finish();
        window->Swap();
    }
    ReportCounters(state, system);
    if (const char* path = std::getenv("FIDGO_BENCH_SCREENSHOT")) {
        engine.Frame();
        engine::Log::SetConsole(true);
        engine::Screenshot::Save(path);
    }
}
// The argument is the multisampling asked for: the game's 4, and none.
BENCHMARK(BM_DrawArenaGL)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GatherArenaNull(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Engine engine;
    engine.RegisterWorld("arena", BuildArena);
    engine.LoadWorldNow("arena");
    engine::RenderSystem system(std::make_unique<engine::NullRenderBackend>(glm::ivec2(WIDTH, HEIGHT)));
    engine.AddSystem(&system);
    engine.RunFrames(3);
    system.Stats().Reset();
    for (auto _ : state) engine.Frame();
    ReportCounters(state, system);
}
BENCHMARK(BM_GatherArenaNull)->Unit(benchmark::kMillisecond);

constexpr int COLOSSEUM = 12;
constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;

// The process's peak resident memory so far, in megabytes (0 where /proc is missing).
double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The match controller of the loaded arena, once its match is set up; null before.
fidgo::FidgoGame* SetUpMatch() {
    if (!fidgo::FidgoGame::IsAwake()) return nullptr;
    fidgo::FidgoGame* game = fidgo::FidgoGame::Instance();
    return game->IsConfigured() && game->SpawnController()->IsSpawned() ? game : nullptr;
}

template <class F>
bool RunUntil(fidgo_app::GameHost& host, F&& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
        host.Frame();
        host.Present();
    }
    return done();
}

// A window playing `level` two seconds into its match; null, with the reason set on `state`, when
// that cannot be had.
class PlayedLevel {
public:
    PlayedLevel(benchmark::State& state, int level) {
        engine::Log::SetConsole(false);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::Assets::SetDataDirectory(FIDGO_BENCH_DATA_DIR);
        engine::Storage::SetDirectory(_profile.Path().string());
        engine::Preferences::Reload();
        // A fresh profile has not accepted the privacy policy yet: the arena waits behind it.
        engine::Preferences::SetInt(fidgo::PolicyManager::PREFS_KEY, 1);
        engine::Logbook::SetFile(_profile.Path() / "analytics.jsonl");
        engine::Random::Seed(2024);
        fidgo_app::GameHost::Options options;
        options.headless = false;
        options.size = {WIDTH, HEIGHT};
        _host = std::make_unique<fidgo_app::GameHost>(options);
        _gl = dynamic_cast<engine::GLRenderBackend*>(&_host->Render()->Backend());
        if (!_host->HasWindow() || _gl == nullptr) {
            state.SkipWithError("no window with a GL context");
            return;
        }
        // The level asked for comes from the profile, as `fidgo --demo --level` seeds it: the arena
        // opens on it, with no second load (whose match controller may reuse the first one's
        // memory, so telling the two apart by address never succeeds).
        if (!fidgo_app::ProfileSeed::SetLevel(level)) {
            state.SkipWithError("the level could not be written into the profile");
            return;
        }
        if (!_host->Launch() || !RunUntil(*_host, [] { return SetUpMatch() != nullptr; }, 2000)) {
            state.SkipWithError("the arena did not set up");
            return;
        }
        fidgo::FidgoGame* game = SetUpMatch();
        if (game->LevelController()->CurrentLevelIndex() != level) {
            state.SkipWithError("the level did not set up");
            return;
        }
        // Press Play as a player would once the menu takes it (the menu then leaves the
        // picture), and let the match get going.
        if (!RunUntil(*_host, [] { return fidgo_app::MatchFlow::CanPlay(); }, 1000)) {
            state.SkipWithError("the menu offers no Play");
            return;
        }
        fidgo_app::MatchFlow::Play();
        const double started = engine::Time::TimeAsDouble();
        RunUntil(*_host, [&] { return engine::Time::TimeAsDouble() - started >= 2.0; }, 1000);
        if (fidgo::GameManager::Instance()->CurrentStateGame() != fidgo::StateGameEnum::Game) {
            state.SkipWithError("the match is not being played");
            return;
        }
        _ready = true;
    }

    ~PlayedLevel() {
        _host.reset();
        engine::Logbook::SetFile({});
    }
    PlayedLevel(const PlayedLevel&) = delete;
    PlayedLevel& operator=(const PlayedLevel&) = delete;

    bool IsReady() const { return _ready; }
    fidgo_app::GameHost& Host() { return *_host; }
    engine::GLRenderBackend& Gl() { return *_gl; }

private:
    fidgo_app::TemporaryDirectory _profile{"fidgo-bench"};
    std::unique_ptr<fidgo_app::GameHost> _host;
    engine::GLRenderBackend* _gl = nullptr;
    bool _ready = false;
};

double Percentile(std::vector<double> values, double percent) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(static_cast<double>(values.size()) * percent / 100.0))];
}

void BM_DrawLevel(benchmark::State& state) {
    PlayedLevel played(state, static_cast<int>(state.range(0)));
    if (!played.IsReady()) return;
    fidgo_app::GameHost& host = played.Host();
    engine::GLRenderBackend* gl = &played.Gl();

    gl->Finish();
    host.Render()->Stats().Reset();
    std::vector<double> renderTimes;
    std::vector<double> submitTimes;
    std::vector<double> finishTimes;
    std::vector<double> frameTimes;
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        const auto frameStart = std::chrono::steady_clock::now();
        host.Frame();
        const auto waitStart = std::chrono::steady_clock::now();
        gl->Finish();
        const auto end = std::chrono::steady_clock::now();
        const double wait = std::chrono::duration<double>(end - waitStart).count();
        renderTimes.push_back(host.Render()->LastDrawSeconds() + wait);
        submitTimes.push_back(host.Render()->LastDrawSeconds());
        finishTimes.push_back(wait);
        frameTimes.push_back(std::chrono::duration<double>(end - frameStart).count());
        host.Present();
    }
    // Every thread's work, the software rasteriser's included: steadier than the wall clock on a
    // busy machine.
    state.counters["cpu_all_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1e3 / static_cast<double>(state.iterations());
    ReportCounters(state, *host.Render());
    state.counters["render_p50_ms"] = Percentile(renderTimes, 50) * 1e3;
    state.counters["render_p95_ms"] = Percentile(renderTimes, 95) * 1e3;
    state.counters["submit_p50_ms"] = Percentile(submitTimes, 50) * 1e3;
    state.counters["submit_p95_ms"] = Percentile(submitTimes, 95) * 1e3;
    state.counters["finish_p50_ms"] = Percentile(finishTimes, 50) * 1e3;
    state.counters["finish_p95_ms"] = Percentile(finishTimes, 95) * 1e3;
    state.counters["frame_p95_ms"] = Percentile(frameTimes, 95) * 1e3;
    state.counters["budget_ms"] = FRAME_BUDGET_MS;
    state.counters["render_scale"] = gl->RenderScale();
    state.counters["msaa_samples"] = host.Window()->MsaaSamples();
    std::size_t labels = 0;
    for (const auto& batch : host.Render()->LastFrame().views.at(0).texts) labels += batch.QuadCount();
    state.counters["glyphs"] = static_cast<double>(labels);
    if (const char* path = std::getenv("FIDGO_BENCH_SCREENSHOT")) {
        host.Frame();
        engine::Log::SetConsole(true);
        engine::Screenshot::Save(path);
        host.Present();
    }
}
BENCHMARK(BM_DrawLevel)->DenseRange(0, COLOSSEUM)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_WindowMemory(benchmark::State& state) {
    constexpr int FRAMES = 600;
    engine::FreeMemory::KeepLargeBlocksApart();  // as the game does at start
    for (auto _ : state) {
        PlayedLevel played(state, COLOSSEUM);
        if (!played.IsReady()) return;
        for (int i = 0; i < FRAMES; ++i) {
            played.Host().Frame();
            played.Host().Present();
        }
        played.Gl().Finish();
    }
    state.counters["peak_mb"] = PeakResidentMegabytes();
    state.counters["goal_mb"] = 150.0;
}
BENCHMARK(BM_WindowMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();


}  // namespace

BENCHMARK_MAIN();
