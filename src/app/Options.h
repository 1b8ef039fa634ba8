#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fidgo_app {

// The command line of the fidgo executable.
struct Options {
    bool headless = false;
    bool demo = false;
    std::optional<std::uint64_t> seed;
    std::optional<int> level;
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
};

}  // namespace fidgo_app
