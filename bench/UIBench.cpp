// The UI's share of a frame: laying out, gathering and submitting a screen's quads. Two screens
// as the game builds them: a HUD (the timer, six score rows, the joystick, hidden cheers) and a
// menu (a top bar with money, a title, the nickname field, buttons with labels and icons,
// progress bubbles). Each runs with nothing changing and with one label changing every frame
// (the timer counting, the money counting up).
//
// BM_Ui*Gather time the gather alone, as the headless game runs it (null backend);
// BM_Ui*GL add the GL backend's submission of the quads over a world of sky, timing the CPU side
// only (the wait for the picture is left out): the UI's share is the frame less the same frame
// without its UI. BM_UiOnePanelGL is their floor: a UI of one panel, the driver's cost of a draw. The goals: at most 0.1 ms
// a frame for the UI when nothing changes, and at most 10 draw calls for a screen. Counters:
// ui_draw_calls, quads, layouts_per_frame (text layouts rebuilt), goal_ms. BM_PaintPictures is the
// start-up cost of painting the UI atlas (the first drawn frame pays it once).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/ui/UiAtlas.h"
#include "engine/render/ui/UiGather.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/UiPictures.h"
#include "game/content/UiSprites.h"
#include "support/UiBuilder.h"

namespace {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using fidgo::UiSprites;
using testing_support::UiBuilder;

constexpr int WIDTH = 720;
constexpr int HEIGHT = 1280;
constexpr double GOAL_MS = 0.1;

Image* Picture(RectTransform* parent, const char* sprite, glm::vec2 center, glm::vec2 size, Color color = Color::White()) {
    return UiBuilder::Picture(parent, sprite, center, size, color);
}
Image* Panel(RectTransform* parent, glm::vec2 center, glm::vec2 size, Color color, float radius) {
    return UiBuilder::Panel(parent, center, size, color, radius);
}
Text* Label(RectTransform* parent, const std::string& text, glm::vec2 center, glm::vec2 size, float fontSize) {
    return UiBuilder::Label(parent, text, center, size, fontSize);
}
Text* Title(Text* label) { return UiBuilder::Title(label); }

Text* ButtonWithLabel(RectTransform* parent, const std::string& text, glm::vec2 center, glm::vec2 size, Color color) {
    Image* face = Picture(parent, UiSprites::PILL, center, size, color);
    face->GetGameObject()->AddComponent<engine::Button>()->targetGraphic.Reset(face);
    Text* label = Title(Label(face->Rect(), text, size / 2.0f, size - glm::vec2(40, 20), 44));
    label->bestFit = true;
    label->wrap = false;
    return label;
}

RectTransform* Canvas() { return UiBuilder::Canvas(); }

// The label that changes, when one does.
Text* g_changing = nullptr;

void BuildHud() {
    RectTransform* root = Canvas();
    Image* timer = Panel(root, {360, 80}, {240, 84}, Color(0.05f, 0.1f, 0.3f, 0.6f), 42);
    timer->shadowSoftness = 10;
    Picture(timer->Rect(), UiSprites::ICON_CLOCK, {44, 42}, {52, 52});
    g_changing = Title(Label(timer->Rect(), "01:30", {140, 42}, {150, 70}, 48));
    const char* names[] = {"You", "Bob", "Mia", "Leo", "Zoe", "Kai"};
    for (int i = 0; i < 6; ++i) {
        const float y = 170.0f + 56.0f * static_cast<float>(i);
        Image* row = Panel(root, {130, y}, {230, 50}, Color(0, 0, 0, 0.35f), 25);
        Picture(row->Rect(), UiSprites::CIRCLE, {25, 25}, {30, 30}, Color(0.2f * i, 0.5f, 1.0f - 0.1f * i, 1));
        Text* name = Label(row->Rect(), names[i], {95, 25}, {100, 44}, 28);
        name->alignment = engine::TextAlignment::Left;
        name->ellipsis = true;
        name->wrap = false;
        Label(row->Rect(), fmt::format("{}", 120 - 10 * i), {195, 25}, {60, 44}, 28)->bold = true;
    }
    Picture(root, UiSprites::JOYSTICK_RING, {360, 1040}, {260, 260});
    Picture(root, UiSprites::JOYSTICK_KNOB, {360, 1040}, {110, 110});
    for (const char* cheer : {UiSprites::CHEER_1, UiSprites::CHEER_2, UiSprites::CHEER_3}) {
        Picture(root, cheer, {360, 500}, {240, 240})->GetGameObject()->SetActive(false);
    }
    // The touch pad: an invisible image over the lower screen that takes the touches.
    Panel(root, {360, 960}, {720, 640}, Color(1, 1, 1, 0), 0);
}

void BuildMenu() {
    RectTransform* root = Canvas();
    Image* bar = Panel(root, {560, 60}, {260, 64}, Color(0.05f, 0.1f, 0.3f, 0.55f), 32);
    Picture(bar->Rect(), UiSprites::ICON_COIN, {34, 32}, {60, 60});
    g_changing = Label(bar->Rect(), "12.3K", {150, 32}, {150, 56}, 38);
    g_changing->bold = true;
    Title(Label(root, "FIDGO ARENA", {360, 200}, {680, 110}, 84));

    Image* field = Panel(root, {360, 380}, {460, 90}, Color(1, 1, 1, 0.95f), 45);
    field->outlineWidth = 4;
    field->outlineColor = {0.3f, 0.5f, 0.95f, 1};
    field->shadowSoftness = 8;
    Text* nickname = Label(field->Rect(), "Player", {210, 45}, {340, 70}, 40);
    nickname->color = {0.15f, 0.2f, 0.35f, 1};
    Picture(field->Rect(), UiSprites::ICON_PENCIL, {410, 45}, {46, 46}, Color(0.3f, 0.5f, 0.95f, 1));
    auto* input = field->GetGameObject()->AddComponent<engine::InputField>();
    input->textComponent.Reset(nickname);
    input->targetGraphic.Reset(field);

    ButtonWithLabel(root, "PLAY", {360, 900}, {420, 130}, Color(0.25f, 0.82f, 0.35f, 1));
    ButtonWithLabel(root, "SKINS", {250, 1060}, {300, 110}, Color(1.0f, 0.62f, 0.12f, 1));
    Image* settings = Picture(root, UiSprites::CIRCLE, {540, 1060}, {110, 110}, Color(0.55f, 0.35f, 0.95f, 1));
    settings->GetGameObject()->AddComponent<engine::Button>()->targetGraphic.Reset(settings);
    Picture(settings->Rect(), UiSprites::ICON_GEAR, {55, 55}, {64, 64});
    for (int i = 0; i < 4; ++i) {
        Picture(root, UiSprites::BUBBLE, {240.0f + 80.0f * static_cast<float>(i), 1200}, {60, 60},
                Color(0.3f, 0.7f, 1.0f, i < 2 ? 1.0f : 0.35f));
    }
}

// The floor of the GL runs: a UI of one small panel, which pays the driver's cost of a draw and
// next to nothing of the gather's.
void BuildOnePanel() { Panel(Canvas(), {360, 80}, {240, 84}, Color(0.05f, 0.1f, 0.3f, 0.6f), 42); }

using Builder = void (*)();

// A headless engine holding one screen, and the gather over it.
struct Scene {
    engine::Engine engine;
    engine::UiGather gather{engine::FontLibrary::System(), engine::GlyphAtlas::Shared(), engine::UiAtlas::Shared()};
    engine::RenderFrame frame;
    int frames = 0;

    explicit Scene(Builder build) {
        engine::Log::SetConsole(false);
        engine::Canvas::SetScreenSize({WIDTH, HEIGHT});
        fidgo::UiPictures::Register();
        engine.RegisterWorld("ui", build);
        engine.LoadWorldNow("ui");
        engine.RunFrames(2);
        gather.Gather(frame.ui);
    }
    // One label's text changes, as the timer's or the money's does while it counts.
    void Change(bool changing) {
        ++frames;
        if (changing && g_changing != nullptr) g_changing->SetText(fmt::format("{:02}:{:02}", (frames / 60) % 60, frames % 60));
    }
};

void Report(benchmark::State& state, const Scene& scene, std::uint64_t layoutsBefore) {
    const engine::RenderStats stats = scene.frame.ui.Count();
    state.counters["ui_draw_calls"] = stats.uiDrawCalls;
    state.counters["quads"] = static_cast<double>(scene.frame.ui.QuadCount());
    state.counters["layouts_per_frame"] =
        static_cast<double>(scene.gather.LayoutsBuilt() - layoutsBefore) / static_cast<double>(state.iterations());
    state.counters["goal_ms"] = GOAL_MS;
}

void UiGather(benchmark::State& state, Builder build) {
    Scene scene(build);
    const bool changing = state.range(0) != 0;
    const std::uint64_t layouts = scene.gather.LayoutsBuilt();
    for (auto _ : state) {
        scene.Change(changing);
        scene.gather.Gather(scene.frame.ui);
        benchmark::DoNotOptimize(scene.frame.ui.vertices.data());
    }
    Report(state, scene, layouts);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Each frame is drawn twice, each time waited for: the world (a sky) with the UI over it, as
// the render system draws it, and the same frame without its UI, the floor. The UI's share is
// the difference; its median is the iteration time.
void UiGL(benchmark::State& state, Builder build) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Log::SetConsole(false);
    engine::Window::Options options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.hidden = true;
    options.vsync = false;
    // The world straight into the window: the floor and the frame then differ by the UI alone,
    // not by a copy of the world that a software rasteriser makes the driver wait for.
    options.depthInSoftware = true;
    auto window = engine::Window::Create(options);
    auto created = window ? engine::GLRenderBackend::Create(*window) : nullptr;
    if (!created) {
        state.SkipWithError("no GL context");
        return;
    }
    engine::GLRenderBackend* backend = created.get();
    Scene scene(build);
    engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    engine::RenderSystem render(std::move(created));
    scene.engine.AddSystem(&render);
    render.Draw();  // paints and uploads the atlases once
    backend->Finish();
    const bool changing = state.range(0) != 0;
    const std::uint64_t layouts = render.Ui().LayoutsBuilt();
    std::vector<double> full, floor, share;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        scene.Change(changing);
        const auto started = Clock::now();
        render.Draw();
        const double withUi = std::chrono::duration<double>(Clock::now() - started).count();
        backend->Finish();
        window->Swap();

        engine::RenderFrame world = render.LastFrame();
        world.ui.Clear();
        const auto floorStarted = Clock::now();
        backend->Render(world);
        const double withoutUi = std::chrono::duration<double>(Clock::now() - floorStarted).count();
        backend->Finish();
        window->Swap();

        full.push_back(withUi);
        floor.push_back(withoutUi);
        share.push_back(std::max(withUi - withoutUi, 1e-9));
        state.SetIterationTime(share.back());
    }
    const engine::RenderStats stats = render.LastFrame().ui.Count();
    state.counters["ui_draw_calls"] = stats.uiDrawCalls;
    state.counters["quads"] = static_cast<double>(render.LastFrame().ui.QuadCount());
    state.counters["layouts_per_frame"] =
        static_cast<double>(render.Ui().LayoutsBuilt() - layouts) / static_cast<double>(state.iterations());
    state.counters["frame_median_us"] = Median(full) * 1e6;
    state.counters["floor_median_us"] = Median(floor) * 1e6;
    state.counters["ui_median_us"] = Median(share) * 1e6;
    state.counters["goal_ms"] = GOAL_MS;
    if (const char* path = std::getenv("FIDGO_BENCH_SCREENSHOT")) {
        render.Draw();
        engine::Screenshot::Save(path);
    }
}

// Painting every picture of the game, as the first drawn frame does once.
void BM_PaintPictures(benchmark::State& state) {
    engine::Log::SetConsole(false);
    for (auto _ : state) {
        engine::UiAtlas atlas;
        fidgo::UiPictures::Register(atlas);
        atlas.Rasterise();
        benchmark::DoNotOptimize(atlas.Pixels().data());
    }
}
BENCHMARK(BM_PaintPictures)->Unit(benchmark::kMillisecond);

void BM_UiHudGather(benchmark::State& state) { UiGather(state, BuildHud); }
void BM_UiMenuGather(benchmark::State& state) { UiGather(state, BuildMenu); }
void BM_UiHudGL(benchmark::State& state) { UiGL(state, BuildHud); }
void BM_UiOnePanelGL(benchmark::State& state) { UiGL(state, BuildOnePanel); }
void BM_UiMenuGL(benchmark::State& state) { UiGL(state, BuildMenu); }

// The argument: 0 nothing changes, 1 one label changes every frame.
BENCHMARK(BM_UiHudGather)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiMenuGather)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// The wait for each picture is not timed but takes long on a software rasteriser: a fixed
// number of frames.
BENCHMARK(BM_UiHudGL)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_UiMenuGL)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_UiOnePanelGL)->Arg(0)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
