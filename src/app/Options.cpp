/*
 * Turns the command line into an Options value in two stages. CLI11 first splits the arguments and
 * stores flags and plain strings straight into the result, while numbers, sizes and scales are
 * held as text. Parse then checks that text itself, so every message names the allowed range and
 * quotes the input through Shown. The first problem found ends the parse with the usage exit code,
 * and the result may then be partly filled.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <regex>

#include <fmt/format.h>

#include "engine/core/FileError.h"
#include "engine/device/SystemLanguage.h"

namespace fidgo_app {
namespace {

constexpr int EXIT_USAGE = 2;
constexpr std::size_t SHOWN_VALUE_LENGTH = 32;
constexpr std::size_t SHOWN_PATH_LENGTH = 240;

// A value as a message may quote it: its first few characters, anything unprintable as "?".
std::string Shown(std::string_view value, std::size_t length = SHOWN_VALUE_LENGTH) {
    // Works byte by byte, so a letter of several UTF-8 bytes shows as several question marks. The
    // dots come on top of the limit: 40 characters give 32 and "...".
    std::string shown;
    for (const char c : value.substr(0, length)) shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (value.size() > length) shown += "...";
    return shown;
}

// Prints the message and returns the exit code, so a check can report and return in one statement.
int Usage(const std::string& message) {
    std::fprintf(stderr, "fidgo: %s (see --help)\n", message.c_str());
    return EXIT_USAGE;
}

// A whole decimal number within min..max, written as plain digits.
std::optional<std::uint64_t> Whole(std::string_view text, std::uint64_t min, std::uint64_t max) {
    // from_chars takes no leading space or plus sign, and no minus for an unsigned type, and it
    // reports overflow as an error. The end check refuses trailing characters: "12x" stops at the
    // x and is rejected.
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// A whole-number option: its text, checked once the command line is parsed.
struct WholeOption {
    // CLI11 writes into `text` by reference during the parse, so the object must stay in place
    // until parsing is done. `option` is filled in when the option is registered and tells "not
    // given" apart from a given but empty text.
    const char* name;
    std::uint64_t min;
    std::uint64_t max;
    std::string text{};
    CLI::Option* option = nullptr;

    // The value when given; `error` is set when it was given badly.
    std::optional<std::uint64_t> Value(std::optional<int>& error) const {
        // An earlier error makes this return at once, so a command line with several bad numbers
        // prints only one message.
        if (error || option == nullptr || option->count() == 0) return std::nullopt;
        if (const auto value = Whole(text, min, max)) return value;
        error = Usage(fmt::format("{}: expected a whole number in {}..{}, not '{}'", name, min, max, Shown(text)));
        return std::nullopt;
    }
};

// A directory option that names a file, or lies under one, or (when it must exist) is missing.
std::optional<int> BadDirectory(const char* option, const std::string& path, bool mustExist) {
    // An empty path means the option was not given. The error_code overload keeps an unreadable
    // path from throwing.
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) return std::nullopt;
    const bool missing = !std::filesystem::exists(status);
    const std::string reason =
        engine::FileError::Describe(path, missing ? ENOENT : 0, engine::FileError::ExpectedType::Directory);
    // A missing directory is acceptable when it need not exist yet, except when a file stands in
    // its way, because then it could not be created. That case is recognised by the words "is a
    // file" in FileError's text, so rewording that text changes what is accepted here.
    if (missing && !mustExist && reason.find("is a file") == std::string::npos) return std::nullopt;
    return Usage(fmt::format("{}: '{}': {}", option, Shown(path, SHOWN_PATH_LENGTH), reason));
}

}  // namespace

std::optional<int> Options::Parse(int argc, char** argv, Options& out) {
    CLI::App app{"Fidgo Arena: pop the bubbles, own the platform."};
    app.set_version_flag("--version", std::string("fidgo ") + FIDGO_VERSION);

    // The upper limits also protect the casts further down: a level fits an int, and the limits
    // for matches and frames fit int and long even where long has 32 bits.
    WholeOption seed{"--seed", 0, std::numeric_limits<std::uint64_t>::max()};
    WholeOption level{"--level", 0, static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())};
    WholeOption matches{"--matches", 1, MAX_MATCHES};
    WholeOption frames{"--frames", 1, MAX_FRAMES};
    std::string size;
    app.add_flag("--headless", out.headless, "Run without a window or sound, with a fixed 1/60 s frame");
    app.add_flag("--demo", out.demo, "Let the autopilot play the player's character");
    app.add_flag("--same-level", out.sameLevel, "With --level and --demo: play that level every match, win or lose");
    // Numbers are registered as strings, so CLI11 accepts any text here and the range check is
    // left to WholeOption.
    seed.option = app.add_option("--seed", seed.text, "Seed of the random source (the same seed gives the same match)");
    level.option = app.add_option("--level", level.text, "Index of the level to play (default: the profile's level)");
    matches.option = app.add_option("--matches", matches.text, "Number of matches to play headless");
    app.add_option("--report", out.report, "Write one JSON line per finished match to FILE, or - for stdout");
    app.add_option("--data", out.dataDirectory, "Game data directory");
    app.add_option("--profile-dir", out.profileDirectory, "Directory for the player's files");
    app.add_option("--lang", out.language, "Device language (EN, RU, CN, JP, DE, PT or a locale tag)");
    app.add_option("--size", size, "Window size WxH (default 720x1280)");
    app.add_flag("--fullscreen", out.fullscreen, "Open the window full screen");
    frames.option = app.add_option("--frames", frames.text, "Stop after N frames");
    app.add_option("--screenshot", out.screenshot, "Write the picture of the last frame to FILE.png");
    app.add_flag("--development", out.development, "Development build: debug switches and start states");
    app.add_flag("--stats", out.stats, "Print frame statistics (each frame then waits for its picture)");
    std::string renderScale;
    app.add_option("--render-scale", renderScale,
                   "Share of the window's size the world is drawn at (default: 1 on a GPU, 0.5 in software)");
    app.add_option("--analytics", out.analytics, "Append the analytics events to FILE (JSON lines)");
    std::string safeArea;
    app.add_option("--safe-area", safeArea, "Simulate a phone's safe area: TOP,BOTTOM insets in pixels");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // CLI11's own text may quote a whole argument: one line of it, cut short.
        std::string message = e.what();
        // Without a line break, find returns npos and substr keeps the whole message.
        message = message.substr(0, message.find('\n'));
        if (message.size() > 120) message = message.substr(0, 120) + "...";
        return Usage(message);
    }

    std::optional<int> error;
    if (const auto value = seed.Value(error)) out.seed = *value;
    if (const auto value = level.Value(error)) out.level = static_cast<int>(*value);
    if (const auto value = matches.Value(error)) out.matches = static_cast<int>(*value);
    if (const auto value = frames.Value(error)) out.frames = static_cast<long>(*value);
    // Checked once after all four, as Value has already printed the message for the first bad one.
    if (error) return error;
    if (!size.empty()) {
        static const std::regex pattern("^([0-9]{1,5})x([0-9]{1,5})$");
        std::smatch match;
        // The pattern checks the shape and Whole the range: "720x1280" gives 720 and 1280, while
        // "50x1280" fits the pattern but fails because 50 is below MIN_SIDE. The height is read
        // only after a good width, so match[2] is never used without a match.
        const auto width = std::regex_match(size, match, pattern) ? Whole(match[1].str(), MIN_SIDE, MAX_SIDE) : std::nullopt;
        const auto height = width ? Whole(match[2].str(), MIN_SIDE, MAX_SIDE) : std::nullopt;
        if (!width || !height) {
            return Usage(fmt::format("--size: expected WxH with each side in {}..{}, for example 720x1280, not '{}'",
                                     MIN_SIDE, MAX_SIDE, Shown(size)));
        }
        out.width = static_cast<int>(*width);
        out.height = static_cast<int>(*height);
    }
    if (!safeArea.empty()) {
        static const std::regex pattern("^([0-9]{1,4}),([0-9]{1,4})$");
        std::smatch match;
        if (!std::regex_match(safeArea, match, pattern)) {
            return Usage(fmt::format("--safe-area: expected TOP,BOTTOM in pixels, each in 0..9999, for example 88,34, not '{}'",
                                     Shown(safeArea)));
        }
        // At most four digits get past the pattern, so stoi cannot overflow. "88,34" gives 88 at
        // the top and 34 at the bottom.
        out.safeAreaTop = static_cast<float>(std::stoi(match[1]));
        out.safeAreaBottom = static_cast<float>(std::stoi(match[2]));
    }
    if (!renderScale.empty()) {
        double scale = 0;
        const auto [end, failure] = std::from_chars(renderScale.data(), renderScale.data() + renderScale.size(), scale);
        // The range test is written as a negated "inside" because from_chars also reads "nan",
        // which fails every comparison and so is refused. "0.5" passes; "50%" stops at the percent
        // sign and is refused.
        if (failure != std::errc() || end != renderScale.data() + renderScale.size() || !(scale >= 0.1 && scale <= 1.0)) {
            return Usage(fmt::format("--render-scale: expected a number in 0.1..1, not '{}'", Shown(renderScale)));
        }
        out.renderScale = static_cast<float>(scale);
    }
    // Only checks that the language is known; the text itself stays in the options as it was
    // typed.
    if (!out.language.empty() && engine::ParseSystemLanguage(out.language) == engine::SystemLanguage::Unknown) {
        return Usage(fmt::format("--lang: unknown language '{}'; expected EN, RU, CN, JP, DE, PT or a locale tag such as pt_BR",
                                 Shown(out.language)));
    }
    // Game data must already be there, while the profile directory may still be missing.
    if (auto bad = BadDirectory("--data", out.dataDirectory, true)) return bad;
    if (auto bad = BadDirectory("--profile-dir", out.profileDirectory, false)) return bad;
    // The picture is of the last frame, so the run needs a fixed frame count to have one.
    if (!out.screenshot.empty() && !out.frames) return Usage("--screenshot needs --frames N");
    if (!out.screenshot.empty() && out.headless) {
        return Usage("--screenshot needs a window to read the picture from; it cannot be used with --headless");
    }
    return std::nullopt;
}

// Paths get the longer limit, so a usual path is shown whole, while control characters still
// cannot reach the terminal.
std::string Options::QuotedPath(std::string_view path) { return "'" + Shown(path, SHOWN_PATH_LENGTH) + "'"; }

}  // namespace fidgo_app
