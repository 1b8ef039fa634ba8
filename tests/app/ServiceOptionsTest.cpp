/*
 * Runs the command-line parser on short argument lists and checks both its return value and the
 * options it fills in. An empty result means parsing succeeded; a value is an exit code, 2 for a
 * malformed safe area.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

using fidgo_app::Options;

// args is a copy, so the pointers in argv stay valid until the parser returns. The program name
// goes in first, because inserting it after the pointers were collected could move the strings.
std::optional<int> Parse(std::vector<std::string> args, Options& out) {
    args.insert(args.begin(), "fidgo");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    return Options::Parse(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(ServiceOptionsTest, TheSafeAreaIsTwoInsetsInPixels) {
    struct Case {
        const char* value;
        bool valid;
        float top;
        float bottom;
    };
    const Case cases[] = {
        {"88,34", true, 88, 34}, {"0,0", true, 0, 0},     {"120,0", true, 120, 0},
        {"88", false, 0, 0},     {"88,", false, 0, 0},    {"-4,10", false, 0, 0},
        {"8.5,3", false, 0, 0},  {"88;34", false, 0, 0},  {"88,34,2", false, 0, 0},
        {"99999,1", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Options options;
        const auto exit = Parse({"--safe-area", c.value}, options);
        EXPECT_EQ(!exit.has_value(), c.valid);
        if (!c.valid) {
            EXPECT_EQ(exit, 2);
            // For a rejected value such as "88," only the exit code is checked, not the insets.
            continue;
        }
        EXPECT_EQ(options.safeAreaTop, c.top);
        EXPECT_EQ(options.safeAreaBottom, c.bottom);
    }
}

TEST(ServiceOptionsTest, WithoutServiceOptionsNothingIsSimulatedOrRedirected) {
    Options options;
    ASSERT_FALSE(Parse({"--headless", "--analytics", "/tmp/run/analytics.jsonl"}, options));
    EXPECT_EQ(options.analytics, "/tmp/run/analytics.jsonl");
    Options plain;
    ASSERT_FALSE(Parse({"--headless"}, plain));
    EXPECT_TRUE(plain.analytics.empty());
    EXPECT_EQ(plain.safeAreaTop, 0);
    EXPECT_EQ(plain.safeAreaBottom, 0);
}

}  // namespace
