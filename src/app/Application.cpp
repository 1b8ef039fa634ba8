#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/DataDirectory.h"
#include "app/DemoPilot.h"
#include "app/GameHost.h"
#include "app/MatchRunner.h"
#include "app/Options.h"
#include "app/TemporaryDirectory.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "engine/device/SafeArea.h"
#include "engine/device/Storage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/sdk/Logbook.h"

namespace fidgo_app {
namespace {

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int Application::Main(int argc, char** argv) {
    Options options;
    if (auto exitCode = Options::Parse(argc, argv, options)) return *exitCode;

    engine::Assets::SetDataDirectory(FindDataDirectory(options.dataDirectory, argc > 0 ? argv[0] : nullptr));
    engine::Assets::SetGeneratedDirectory(FindGeneratedDirectory());
    // The game's information messages are for its developers.
    if (!options.development) engine::Log::SetConsoleLevel(engine::Log::Level::Warning);
    if (!options.language.empty()) {
        const auto language = engine::ParseSystemLanguage(options.language);
        if (language == engine::SystemLanguage::Unknown) {
            std::fprintf(stderr, "--lang: unknown language '%s'\n", options.language.c_str());
            return 2;
        }
        engine::Device::SetLanguageOverride(language);
    }
    // A demo run never touches the player's own profile unless it is pointed at one.
    std::unique_ptr<TemporaryDirectory> demoProfile;
    if (options.profileDirectory.empty() && options.demo) {
        demoProfile = std::make_unique<TemporaryDirectory>("fidgo-demo");
        options.profileDirectory = demoProfile->Path().string();
    }
    if (!options.profileDirectory.empty()) {
        engine::Storage::SetDirectory(options.profileDirectory);
        engine::Preferences::Reload();
    }
    // A profile of its own keeps its analytics beside it, out of the player's own state.
    if (!options.analytics.empty()) {
        engine::Logbook::SetFile(options.analytics);
    } else if (!options.profileDirectory.empty()) {
        engine::Logbook::SetFile(std::filesystem::path(options.profileDirectory) / "analytics.jsonl");
    }
    engine::SafeArea::Set({options.safeAreaTop, options.safeAreaBottom});
    const std::uint64_t seed = options.seed.value_or(ClockSeed());
    engine::Random::Seed(seed);

    GameHost::Options hostOptions;
    hostOptions.headless = options.headless;
    hostOptions.development = options.development;
    hostOptions.size = {options.width, options.height};
    hostOptions.fullscreen = options.fullscreen;
    hostOptions.renderScale = options.renderScale;
    hostOptions.waitForPicture = options.stats;
    GameHost host(hostOptions);
    if (!host.Launch()) return 1;

    std::FILE* report = nullptr;
    if (options.report == "-") {
        report = stdout;
    } else if (!options.report.empty()) {
        report = std::fopen(options.report.c_str(), "w");
        if (report == nullptr) {
            std::fprintf(stderr, "--report: cannot write '%s'\n", options.report.c_str());
            return 2;
        }
    }
    DemoPilot pilot;
    std::unique_ptr<MatchRunner> runner;
    if (options.demo) {
        host.Engine().AddSystem(&pilot);
        MatchRunner::Options runOptions;
        runOptions.seed = seed;
        runOptions.level = options.level;
        runOptions.matches = options.matches;
        runner = std::make_unique<MatchRunner>(host, runOptions, [report](const std::string& line) {
            if (report == nullptr) return;
            std::fprintf(report, "%s\n", line.c_str());
            std::fflush(report);
        });
    }

    long frame = 0;
    constexpr int LINGER_FRAMES = 240;
    int lingering = 0;
    const bool paced = host.HasWindow();
    auto nextFrame = std::chrono::steady_clock::now();
    while (true) {
        bool running = host.Frame();
        ++frame;
        // In a window the last result stays on screen for a moment (the win's fireworks).
        if (runner && !runner->AfterFrame() && (!host.HasWindow() || ++lingering > LINGER_FRAMES)) running = false;
        const bool last = !running || (options.frames && frame >= *options.frames);
        if (last && !options.screenshot.empty()) engine::Screenshot::Save(options.screenshot);
        host.Present();
        if (options.stats && (last || frame % 300 == 0)) std::printf("%s\n", host.Render()->Stats().ToLine().c_str());
        if (last) break;
        if (paced) {
            // 60 frames per second, whether or not the driver waits for the display.
            nextFrame += std::chrono::microseconds(1000000 / host.Engine().TargetFrameRate());
            const auto now = std::chrono::steady_clock::now();
            if (nextFrame > now) {
                std::this_thread::sleep_until(nextFrame);
            } else if (now - nextFrame > std::chrono::milliseconds(100)) {
                nextFrame = now;
            }
        }
    }
    if (runner) host.Engine().RemoveSystem(&pilot);
    if (report != nullptr && report != stdout) std::fclose(report);
    return 0;
}

}  // namespace fidgo_app
