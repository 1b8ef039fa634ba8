#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/DataDirectory.h"
#include "app/GameHost.h"
#include "app/Options.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "engine/device/Storage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"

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
    engine::Random::Seed(options.seed.value_or(ClockSeed()));
    if (!options.language.empty()) {
        const auto language = engine::ParseSystemLanguage(options.language);
        if (language == engine::SystemLanguage::Unknown) {
            std::fprintf(stderr, "--lang: unknown language '%s'\n", options.language.c_str());
            return 2;
        }
        engine::Device::SetLanguageOverride(language);
    }
    if (!options.profileDirectory.empty()) {
        engine::Storage::SetDirectory(options.profileDirectory);
        engine::Preferences::Reload();
    }

    GameHost::Options hostOptions;
    hostOptions.headless = options.headless;
    hostOptions.development = options.development;
    hostOptions.size = {options.width, options.height};
    hostOptions.fullscreen = options.fullscreen;
    GameHost host(hostOptions);
    if (!host.Launch()) return 1;

    long frame = 0;
    const bool paced = host.HasWindow();
    auto nextFrame = std::chrono::steady_clock::now();
    while (true) {
        const bool running = host.Frame();
        ++frame;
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
    return 0;
}

}  // namespace fidgo_app
