/*
 * Checks the command line parser by its exit code, its exact error text and the options it fills
 * in. Parse turns a list of strings into argc and argv, captures stderr and returns all three
 * results together. An empty exit code means the program should go on, while 2 means a rejected
 * command line. The tests cover malformed and out of range values, directories that cannot be
 * used, and values exactly on the allowed limits.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace app_test {
namespace {

using fidgo_app::Options;

// The result of one parse; options matter only when exitCode is empty.
struct Parsed {
    std::optional<int> exitCode;
    std::string errors;
    Options options;
};

// Takes the arguments by value because argv needs writable strings that stay alive during the
// call. The program name goes in before any pointer is taken, since an insertion could move the
// strings.
Parsed Parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "fidgo");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    Parsed parsed;
    testing::internal::CaptureStderr();
    parsed.exitCode = Options::Parse(static_cast<int>(argv.size()), argv.data(), parsed.options);
    parsed.errors = testing::internal::GetCapturedStderr();
    return parsed;
}

TEST(OptionsTest, EveryBadOptionIsOneLineSayingWhatIsAllowedAndExitCode2) {
    // Far longer than any message may quote: option values are cut to 32 characters and three
    // dots.
    const std::string huge(10000, 'x');
    // Numeric cases sit just outside a limit, such as 2147483648 for a maximum of 2147483647, or
    // are not plain whole numbers, such as '1e23' or '7 ' with its trailing space. The escape
    // character in the language case must come out as '?', so that input cannot control the
    // terminal. In the last case the fixed text has 41 characters and --bogus has 7, together 48,
    // which leaves 72 of the x's before the cut at 120.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--seed", "18446744073709551616"}, "--seed: expected a whole number in 0..18446744073709551615, not '18446744073709551616'"},
        {{"--seed", "-1"}, "--seed: expected a whole number in 0..18446744073709551615, not '-1'"},
        {{"--seed", "1e23"}, "--seed: expected a whole number in 0..18446744073709551615, not '1e23'"},
        {{"--seed", "7 "}, "--seed: expected a whole number in 0..18446744073709551615, not '7 '"},
        {{"--level", "-3"}, "--level: expected a whole number in 0..2147483647, not '-3'"},
        {{"--level", "2147483648"}, "--level: expected a whole number in 0..2147483647, not '2147483648'"},
        {{"--matches", "0"}, "--matches: expected a whole number in 1..1000000, not '0'"},
        {{"--frames", "0"}, "--frames: expected a whole number in 1..1000000000, not '0'"},
        {{"--frames", huge}, "--frames: expected a whole number in 1..1000000000, not '" + huge.substr(0, 32) + "...'"},
        {{"--size", "00x00"}, "--size: expected WxH with each side in 64..4096, for example 720x1280, not '00x00'"},
        {{"--size", "16384x16384"}, "--size: expected WxH with each side in 64..4096, for example 720x1280, not '16384x16384'"},
        {{"--size", "720"}, "--size: expected WxH with each side in 64..4096, for example 720x1280, not '720'"},
        {{"--lang", huge}, "--lang: unknown language '" + huge.substr(0, 32) +
                               "...'; expected EN, RU, CN, JP, DE, PT or a locale tag such as pt_BR"},
        {{"--lang", "E\x1b[2JN"}, "--lang: unknown language 'E?[2JN'; expected EN, RU, CN, JP, DE, PT or a locale tag such as pt_BR"},
        {{"--headless", "--frames", "5", "--screenshot", "a.png"},
         "--screenshot needs a window to read the picture from; it cannot be used with --headless"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
        {{"--render-scale", "5"}, "--render-scale: expected a number in 0.1..1, not '5'"},
        {{"--render-scale", "nan"}, "--render-scale: expected a number in 0.1..1, not 'nan'"},
        {{"--safe-area", "1,2,3"}, "--safe-area: expected TOP,BOTTOM in pixels, each in 0..9999, for example 88,34, not '1,2,3'"},
        // CLI11's own messages: cut to one short line.
        {{"--bogus" + huge}, "The following argument was not expected: --bogus" + huge.substr(0, 120 - 48) + "..."},
    };
    for (const auto& c : cases) {
        // The label is shortened because one case carries the 10000 character string in its first
        // argument.
        SCOPED_TRACE(c.arguments.front().substr(0, 40));
        const Parsed parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.exitCode, 2);
        // The whole output is compared, so an extra line or a missing hint fails the case.
        EXPECT_EQ(parsed.errors, "fidgo: " + c.message + " (see --help)\n");
    }
}

TEST(OptionsTest, ADirectoryOptionNamesWhatStandsInTheWay) {
    // The process id gives each test process its own directory.
    const auto base = std::filesystem::temp_directory_path() / ("fidgo-options-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base);
    // The temporary stream closes at the end of this statement, so the file exists before any
    // parse looks at it.
    std::ofstream(base / "file") << "x";
    const std::string file = (base / "file").string();
    // The last case puts a file in the middle of the path; the message must name that file as well
    // as the full path that was asked for.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--data", file}, "--data: '" + file + "': it is a file, not a directory"},
        {{"--data", (base / "missing").string()}, "--data: '" + (base / "missing").string() + "': No such file or directory"},
        {{"--profile-dir", file}, "--profile-dir: '" + file + "': it is a file, not a directory"},
        {{"--profile-dir", file + "/profile"}, "--profile-dir: '" + file + "/profile': " + file + " is a file, not a directory"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.exitCode, 2);
        EXPECT_EQ(parsed.errors, "fidgo: " + c.message + " (see --help)\n");
    }
    // A profile directory that does not exist yet is made by the first save.
    EXPECT_EQ(Parse({"--profile-dir", (base / "new" / "profile").string()}).exitCode, std::nullopt);
    // Reached even when a check above fails, because EXPECT does not leave the test as ASSERT
    // would.
    std::filesystem::remove_all(base);
}

// Limits are inclusive at both ends: 0 and 1 are the lowest level and frame count, 1000000 the
// highest match count, and 64x4096 holds the smallest and largest side at once. The screenshot is
// accepted here because a frame count is given and the run is not headless.
TEST(OptionsTest, ValuesAtTheEdgesOfTheirRangesAreTaken) {
    const Parsed parsed = Parse({"--seed", "18446744073709551615", "--level", "0", "--matches", "1000000", "--frames", "1",
                                 "--size", "64x4096", "--lang", "pt_BR", "--screenshot", "a.png"});
    EXPECT_EQ(parsed.exitCode, std::nullopt) << parsed.errors;
    // This is the largest 64-bit unsigned value, so storing the seed in a signed or narrower type
    // on the way would show here.
    EXPECT_EQ(parsed.options.seed, 18446744073709551615ull);
    EXPECT_EQ(parsed.options.level, 0);
    EXPECT_EQ(parsed.options.matches, 1000000);
    EXPECT_EQ(parsed.options.frames, 1);
    EXPECT_EQ(parsed.options.width, 64);
    EXPECT_EQ(parsed.options.height, 4096);
    EXPECT_EQ(parsed.options.language, "pt_BR");
    EXPECT_EQ(parsed.errors, "");
}

}  // namespace
}  // namespace app_test
