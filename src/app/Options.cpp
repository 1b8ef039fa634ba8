#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

namespace fidgo_app {

std::optional<int> Options::Parse(int argc, char** argv, Options& out) {
    CLI::App app{"Fidgo Arena: pop the bubbles, own the platform."};
    app.set_version_flag("--version", std::string("fidgo ") + FIDGO_VERSION);

    std::uint64_t seed = 0;
    int level = 0;
    long frames = 0;
    std::string size;
    app.add_flag("--headless", out.headless, "Run without a window or sound, with a fixed 1/60 s frame");
    app.add_flag("--demo", out.demo, "Let the autopilot play the player's character");
    auto* seedOption = app.add_option("--seed", seed, "Seed of the random source (the same seed gives the same match)");
    auto* levelOption = app.add_option("--level", level, "Index of the level to play (default: the profile's level)")
                            ->check(CLI::NonNegativeNumber);
    app.add_option("--matches", out.matches, "Number of matches to play headless")->check(CLI::PositiveNumber);
    app.add_option("--report", out.report, "Write one JSON line per finished match to FILE, or - for stdout");
    app.add_option("--data", out.dataDirectory, "Game data directory");
    app.add_option("--profile-dir", out.profileDirectory, "Directory for the player's files");
    app.add_option("--lang", out.language, "Device language (EN, RU, CN, JP, DE, PT or a locale tag)");
    app.add_option("--size", size, "Window size WxH (default 720x1280)");
    app.add_flag("--fullscreen", out.fullscreen, "Open the window full screen");
    auto* framesOption = app.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
    app.add_option("--screenshot", out.screenshot, "Write the picture of the last frame to FILE.png");
    app.add_flag("--development", out.development, "Development build: debug switches and start states");
    app.add_flag("--stats", out.stats, "Print frame statistics (each frame then waits for its picture)");
    app.add_option("--render-scale", out.renderScale,
                   "Share of the window's size the world is drawn at (default: 1 on a GPU, 0.5 in software)")
        ->check(CLI::Range(0.1f, 1.0f));
    app.add_option("--analytics", out.analytics, "Append the analytics events to FILE (JSON lines)");
    std::string safeArea;
    app.add_option("--safe-area", safeArea, "Simulate a phone's safe area: TOP,BOTTOM insets in pixels");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (seedOption->count() > 0) out.seed = seed;
    if (levelOption->count() > 0) out.level = level;
    if (framesOption->count() > 0) out.frames = frames;
    if (!size.empty()) {
        static const std::regex pattern("^([0-9]{2,5})x([0-9]{2,5})$");
        std::smatch match;
        if (!std::regex_match(size, match, pattern)) {
            std::fprintf(stderr, "--size: expected WxH, for example 720x1280\n");
            return 2;
        }
        out.width = std::stoi(match[1]);
        out.height = std::stoi(match[2]);
    }
    if (!safeArea.empty()) {
        static const std::regex pattern("^([0-9]{1,4}),([0-9]{1,4})$");
        std::smatch match;
        if (!std::regex_match(safeArea, match, pattern)) {
            std::fprintf(stderr, "--safe-area: expected TOP,BOTTOM in pixels, for example 88,34\n");
            return 2;
        }
        out.safeAreaTop = static_cast<float>(std::stoi(match[1]));
        out.safeAreaBottom = static_cast<float>(std::stoi(match[2]));
    }
    if (!out.screenshot.empty() && !out.frames) {
        std::fprintf(stderr, "--screenshot needs --frames N\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace fidgo_app
