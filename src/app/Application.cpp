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
#include "app/ReportFile.h"
#include "app/TemporaryDirectory.h"
#include "engine/assets/Assets.h"
#include "engine/audio/NullSoundPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/FreeMemory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "engine/device/SafeArea.h"
#include "engine/device/Storage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/sdk/Logbook.h"
#include "game/match/FidgoGame.h"

namespace fidgo_app {
namespace {

// A run that could not do what it was asked (a report or picture not written, no match).
constexpr int EXIT_FAILURE_TO_RUN = 1;

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The match of the arena world was started without the configuration it needs: it will never
// be set up, so a run that waits for matches has to stop.
bool MatchCannotBeSetUp() {
    const fidgo::FidgoGame* game = engine::FindObjectOfType<fidgo::FidgoGame>();
    return game != nullptr && game->SetupFailed();
}

}  // namespace

int Application::Main(int argc, char** argv) {
    engine::FreeMemory::KeepLargeBlocksApart();
    Options options;
    if (auto exitCode = Options::Parse(argc, argv, options)) return *exitCode;

    engine::Assets::SetDataDirectory(FindDataDirectory(options.dataDirectory, argc > 0 ? argv[0] : nullptr));
    engine::Assets::SetGeneratedDirectory(FindGeneratedDirectory());
    // The game's information messages are for its developers.
    if (!options.development) engine::Log::SetConsoleLevel(engine::Log::Level::Warning);
    if (!options.language.empty()) engine::Device::SetLanguageOverride(engine::ParseSystemLanguage(options.language));
    // A demo run never touches the player's own profile unless it is pointed at one; without a
    // profile of its own it does not run.
    std::unique_ptr<TemporaryDirectory> demoProfile;
    if (options.profileDirectory.empty() && options.demo) {
        demoProfile = std::make_unique<TemporaryDirectory>("fidgo-demo");
        if (demoProfile->Path().empty()) {
            std::fprintf(stderr, "fidgo: --demo: no temporary profile can be made (%s); give one with --profile-dir\n",
                         demoProfile->Error().c_str());
            return EXIT_FAILURE_TO_RUN;
        }
        options.profileDirectory = demoProfile->Path().string();
    }
    if (!options.profileDirectory.empty()) {
        engine::Storage::SetDirectory(options.profileDirectory);
        engine::Preferences::Reload();
    }
    // Held from before the profile is read until the end, so that a second instance never saves
    // over this one's progress (it says so and plays without saving).
    engine::Storage::Lock();
    // A profile of its own keeps its analytics beside it, out of the player's own state.
    if (!options.analytics.empty()) {
        engine::Logbook::SetFile(options.analytics);
    } else if (!options.profileDirectory.empty()) {
        engine::Logbook::SetFile(std::filesystem::path(options.profileDirectory) / "analytics.jsonl");
    }
    engine::SafeArea::Set({options.safeAreaTop, options.safeAreaBottom});
    const std::uint64_t seed = options.seed.value_or(ClockSeed());
    engine::Random::Seed(seed);

    ReportFile report;
    if (!report.Open(options.report)) return EXIT_FAILURE_TO_RUN;

    GameHost::Options hostOptions;
    hostOptions.headless = options.headless;
    hostOptions.development = options.development;
    hostOptions.size = {options.width, options.height};
    hostOptions.fullscreen = options.fullscreen;
    hostOptions.renderScale = options.renderScale;
    hostOptions.waitForPicture = options.stats;
    GameHost host(hostOptions);
    if (!host.Launch()) return EXIT_FAILURE_TO_RUN;
    // Without a sound device: nobody reads what was played, and a run of many matches would keep
    // every sound of them.
    if (auto* silent = dynamic_cast<engine::NullSoundPlayer*>(&engine::SoundPlayer::Get())) silent->SetRecording(false);

    DemoPilot pilot;
    std::unique_ptr<MatchRunner> runner;
    if (options.demo) {
        host.Engine().AddSystem(&pilot);
        MatchRunner::Options runOptions;
        runOptions.seed = seed;
        runOptions.level = options.level;
        runOptions.matches = options.matches;
        runOptions.sameLevel = options.sameLevel;
        runner = std::make_unique<MatchRunner>(host, runOptions, [&report](const std::string& line) { report.Write(line); });
    }

    int exitCode = 0;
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
        if (runner && MatchCannotBeSetUp()) {
            std::fprintf(stderr, "fidgo: --demo: the match cannot be set up (see the errors above)\n");
            exitCode = EXIT_FAILURE_TO_RUN;
            running = false;
        }
        if (report.Failed()) {
            exitCode = EXIT_FAILURE_TO_RUN;
            running = false;
        }
        const bool last = !running || (options.frames && frame >= *options.frames);
        if (last && !options.screenshot.empty() && !engine::Screenshot::Save(options.screenshot)) {
            std::fprintf(stderr, "fidgo: --screenshot: the picture could not be written to %s (see the errors above)\n",
                         Options::QuotedPath(options.screenshot).c_str());
            exitCode = EXIT_FAILURE_TO_RUN;
        }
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
    if (!report.Close()) exitCode = EXIT_FAILURE_TO_RUN;
    return exitCode;
}

}  // namespace fidgo_app
