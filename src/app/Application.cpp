#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/DataDirectory.h"
#include "app/Options.h"
#include "engine/assets/Assets.h"
#include "engine/audio/NullSoundPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "engine/device/Storage.h"
#include "game/content/Worlds.h"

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
    if (!options.profileDirectory.empty()) {
        engine::Storage::SetDirectory(options.profileDirectory);
        engine::Preferences::Reload();
    }
    if (!options.language.empty()) {
        const auto language = engine::ParseSystemLanguage(options.language);
        if (language == engine::SystemLanguage::Unknown) {
            std::fprintf(stderr, "--lang: unknown language '%s'\n", options.language.c_str());
            return 2;
        }
        engine::Device::SetLanguageOverride(language);
    }

    engine::Engine::Options engineOptions;
    engineOptions.fixedFrameTime = options.headless;
    engineOptions.development = options.development;
    engine::Engine engine(engineOptions);
    engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());

    fidgo::Worlds::Register(engine);
    engine.LoadWorldNow(fidgo::Worlds::FIRST_WORLD);

    long frame = 0;
    const auto frameBudget = std::chrono::duration<double>(1.0 / 60.0);
    while (!engine.IsQuitRequested()) {
        const auto started = std::chrono::steady_clock::now();
        engine.Frame();
        ++frame;
        if (options.frames && frame >= *options.frames) break;
        if (!options.headless) {
            const auto spent = std::chrono::steady_clock::now() - started;
            if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
        }
    }
    engine.NotifyApplicationQuit();
    return 0;
}

}  // namespace fidgo_app
