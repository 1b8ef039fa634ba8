// Drawing the arena's load: 1,000 bubbles (one dome mesh, each with its own colour) and 30
// figures (capsules) that move every frame, at a portrait phone's 720 x 1280. The GL run draws
// offscreen (software rendering where there is no GPU) and waits for the picture each frame; the
// null run measures gathering and batching alone. Counters: draw calls, triangles, and frame-time
// percentiles in milliseconds. FIDGO_BENCH_SCREENSHOT=FILE.png saves the GL runs' last picture.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"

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
    engine::RenderSystem system(engine, std::move(backend));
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
    engine::RenderSystem system(engine, std::make_unique<engine::NullRenderBackend>(glm::ivec2(WIDTH, HEIGHT)));
    engine.RunFrames(3);
    system.Stats().Reset();
    for (auto _ : state) engine.Frame();
    ReportCounters(state, system);
}
BENCHMARK(BM_GatherArenaNull)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
