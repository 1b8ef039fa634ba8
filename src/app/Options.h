#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fidgo_app {

// The command line of the fidgo executable. A bad option stops the program with one line on
// standard error that says what is allowed, and exit code 2.
struct Options {
    static constexpr std::uint64_t MAX_MATCHES = 1000000;
    static constexpr std::uint64_t MAX_FRAMES = 1000000000;
    // Sides of the window: at most what a 4K display shows either way.
    static constexpr std::uint64_t MIN_SIDE = 64;
    static constexpr std::uint64_t MAX_SIDE = 4096;

    bool headless = false;
    bool demo = false;
    std::optional<std::uint64_t> seed;
    std::optional<int> level;
    // With `level`: every match plays it, instead of the game going on from it.
    bool sameLevel = false;
    int matches = 1;
    std::string report;        // file, "-" for standard output, empty for none
    std::string dataDirectory;
    std::string profileDirectory;
    std::string language;
    int width = 720;
    int height = 1280;
    bool fullscreen = false;
    std::optional<long> frames;
    std::string screenshot;
    bool development = false;
    bool stats = false;
    float renderScale = 0.0f;  // 0: chosen for the renderer
    // Services: where the analytics journal goes (empty: beside the profile when one is given,
    // else the XDG state folder), and a simulated safe area in pixels of the picture.
    std::string analytics;
    float safeAreaTop = 0;
    float safeAreaBottom = 0;

    // Parses argc/argv. Returns an exit code when the program should stop at once (help,
    // version or a usage error), nothing otherwise.
    static std::optional<int> Parse(int argc, char** argv, Options& out);
    // A path of the command line as a message may quote it: in quotes, cut short, unprintable
    // characters as "?".
    static std::string QuotedPath(std::string_view path);
};

}  // namespace fidgo_app
