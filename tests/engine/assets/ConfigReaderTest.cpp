/*
 * Checks how the config reader treats faulty data: a bad field yields a fallback value and adds a
 * message to a list, and reading goes on. Most tests parse a small JSON text, read its fields and
 * then compare the whole error list, so both the wording and the order of the messages are pinned.
 * Readers for nested objects report into the list of the reader they came from. Colours are tested
 * through static functions, without a reader.
 */
#include <gtest/gtest.h>

#include "engine/assets/ConfigReader.h"

namespace {

using Json = nlohmann::ordered_json;
using Range = engine::ConfigReader::Range;

// Wide enough that the tests using it fail on a value's type or shape, not on its range.
constexpr Range ANY{-1e9, 1e9};

// Each faulty field breaks one rule of type, shape or presence, and the calls run in the order of
// the expected messages.
TEST(ConfigReaderTest, ProblemsNameTheFileAndTheFieldPath) {
    const Json json = Json::parse(R"({
        "_moveSpeed": "fast",
        "_size": [1, 2],
        "_levels": [{"_time": 30}, {"_time": 1.5}, 7],
        "_tint": "#12345z",
        "_names": ["a", 3]
    })");
    engine::ConfigReader reader(json, "data/config/Test.json");
    EXPECT_FLOAT_EQ(reader.Float("_moveSpeed", ANY), 0.0f);
    EXPECT_EQ(reader.Vec3("_size", ANY), glm::vec3(0));
    EXPECT_FLOAT_EQ(reader.Float("_missing", 2.5f, ANY), 2.5f);  // optional and absent: no problem
    const auto levels = reader.Objects("_levels");
    // The 7 is not an object and is left out, so three entries give two readers.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].Int("_time", ANY), 30);
    levels[1].Int("_time", ANY);
    reader.ColorValue("_tint");
    EXPECT_EQ(reader.Strings("_names"), std::vector<std::string>{"a"});
    reader.Bool("_required");
    EXPECT_FALSE(reader.Ok());
    // Messages follow the order of reading, not of the file: `_levels[2]` is reported while the
    // array is opened, before `_levels[1]._time` is read from its element. The index is the
    // position in the JSON array.
    const std::vector<std::string> expected = {
        "data/config/Test.json: _moveSpeed: expected a finite number",
        "data/config/Test.json: _size: expected [x, y, z]",
        "data/config/Test.json: _levels[2]: expected an object",
        "data/config/Test.json: _levels[1]._time: expected an integer",
        "data/config/Test.json: _tint: expected a colour ([r, g, b, a] in 0..1 or \"#rrggbb\")",
        "data/config/Test.json: _names[1]: expected a string",
        "data/config/Test.json: _required: missing",
    };
    EXPECT_EQ(reader.Errors(), expected);
}

TEST(ConfigReaderTest, NamesAndTextsOfTheDataAreShownCutShortNeverInsideACharacter) {
    // 'é' (two bytes) straddles the 40th byte; the whole name is 2041 bytes long.
    const std::string name = std::string(39, 'k') + "\xC3\xA9" + std::string(2000, 'k');
    // A braced pair that starts with a string becomes an object member, so this is an object under
    // the long name holding `x`.
    const Json json = {{name, {{"x", "no"}}}};
    engine::ConfigReader reader(json, "f.json");
    reader.Object(name.c_str()).Bool("x");
    reader.Fail(name, "unknown screen");
    // The two-byte character fills bytes 40 and 41. A cut after 40 bytes would split it, so the
    // text ends after the 39 letters before it.
    const std::string shown = std::string(39, 'k') + "...";
    EXPECT_EQ(reader.Errors(), (std::vector<std::string>{"f.json: " + shown + ".x: expected true or false",
                                                         "f.json: " + shown + ": unknown screen"}));
    // Quoted adds the full length when it shortens, 39 + 2 + 2000 = 2041 bytes; a short name gets
    // the quotes alone.
    EXPECT_EQ(engine::ConfigReader::Quoted(name), "'" + shown + "' (a string of 2041 bytes)");
    EXPECT_EQ(engine::ConfigReader::Quoted("box"), "'box'");
}

TEST(ConfigReaderTest, ANumberOutsideItsRangeIsAnErrorAndReadsAsTheDefault) {
    const Json json = Json::parse(R"({
        "speed": 1e30, "negative": -0.5, "edge": 50, "count": 10000000000, "whole": 7,
        "centre": [10000000, 0, -3], "side": [2000, 1e10], "points": [[0, 0, 0], [0, 0, 51]],
        "fine": [1, 2, 3]
    })");
    engine::ConfigReader reader(json, "data/locations/Square.json");
    // With no default given, a refused number reads as 0; the next line passes 1 and gets that
    // back.
    EXPECT_FLOAT_EQ(reader.Float("speed", {0, 50}), 0.0f);
    EXPECT_FLOAT_EQ(reader.Float("negative", 1.0f, {0, 50}), 1.0f);
    // Bounds are inclusive: 50 passes in 0..50, as 7 does in 1..7 below.
    EXPECT_FLOAT_EQ(reader.Float("edge", {0, 50}), 50.0f);
    // The value is too big for a 32-bit int, and the message must still show it whole and not
    // wrapped round.
    EXPECT_EQ(reader.Int("count", 3, {1, 1000}), 3);
    EXPECT_EQ(reader.Int("whole", {1, 7}), 7);
    // One bad component discards the whole vector, so the valid 0 and -3 are lost too.
    EXPECT_EQ(reader.Vec3("centre", {-50, 50}), glm::vec3(0));
    EXPECT_EQ(reader.Vec2("side", {0.5, 60}), glm::vec2(0));
    // In a list only the faulty point is dropped; the first one stays.
    EXPECT_EQ(reader.Vec3s("points", {-50, 50}), std::vector<glm::vec3>{glm::vec3(0)});
    EXPECT_EQ(reader.Vec3("fine", glm::vec3(9), {-50, 50}), glm::vec3(1, 2, 3));
    // Both bad components of `side` get a message of their own. 1e10 is a floating-point number in
    // JSON and prints with `.0`, unlike the integer written out in `count`.
    const std::vector<std::string> expected = {
        "data/locations/Square.json: speed: 1e+30 is outside 0..50",
        "data/locations/Square.json: negative: -0.5 is outside 0..50",
        "data/locations/Square.json: count: 10000000000 is outside 1..1000",
        "data/locations/Square.json: centre[0]: 10000000 is outside -50..50",
        "data/locations/Square.json: side[0]: 2000 is outside 0.5..60",
        "data/locations/Square.json: side[1]: 10000000000.0 is outside 0.5..60",
        "data/locations/Square.json: points[1][2]: 51 is outside -50..50",
    };
    EXPECT_EQ(reader.Errors(), expected);
}

TEST(ConfigReaderTest, ColoursInEitherNotation) {
    struct Case {
        const char* json;
        bool ok;
        engine::Color color;
    };
    // Hex pairs are divided by 255, so 80 is 128/255, and a missing alpha means 1. The refused
    // cases are a channel above 1, a missing `#`, four hex digits and two channels.
    const std::vector<Case> cases = {
        {R"("#FF8000")", true, {1, 128 / 255.0f, 0, 1}},
        {R"("#00000080")", true, {0, 0, 0, 128 / 255.0f}},
        {R"([0.5, 0.25, 1])", true, {0.5f, 0.25f, 1, 1}},
        {R"([0.5, 0.25, 1, 0.5])", true, {0.5f, 0.25f, 1, 0.5f}},
        {R"([1.5, 0, 0])", false, {}},
        {R"("FF8000")", false, {}},
        {R"("#FF80")", false, {}},
        {R"([0, 0])", false, {}},
    };
    for (const Case& c : cases) {
        engine::Color color;
        EXPECT_EQ(engine::ConfigReader::ParseColor(Json::parse(c.json), color), c.ok) << c.json;
        // A refused colour is checked for the return value alone; nothing is asked of what `color`
        // then holds.
        if (c.ok) {
            EXPECT_NEAR(color.r, c.color.r, 1e-6f) << c.json;
            EXPECT_NEAR(color.g, c.color.g, 1e-6f) << c.json;
            EXPECT_NEAR(color.b, c.color.b, 1e-6f) << c.json;
            EXPECT_NEAR(color.a, c.color.a, 1e-6f) << c.json;
        }
    }
    // Written back: "#RRGGBB" that reads as the same colour, out-of-range channels clamped.
    EXPECT_EQ(engine::ConfigReader::FormatColor({1, 128 / 255.0f, 0, 0.5f}), "#FF8000");
    // 0.2 * 255 is 51, hex 33; 0.5 * 255 is 127.5 and rounds up to 128, hex 80; 1.5 is clamped to
    // FF.
    EXPECT_EQ(engine::ConfigReader::FormatColor({0.2f, 0.5f, 1.5f}), "#3380FF");
    // 11 must be written as 0B with its leading zero, or the text would come out a digit short.
    EXPECT_EQ(engine::ConfigReader::FormatColor({-1, 11 / 255.0f, 171 / 255.0f}), "#000BAB");
}

TEST(ConfigReaderTest, NumbersThatAreNotFiniteAreRefused) {
    // 1e300 is finite as a double but overflows a float, whose limit is about 3.4e38. The range
    // given below lets it through, so the refusal comes from the float conversion.
    const Json json = {{"big", 1e300}, {"whole", 3}, {"flag", true}};
    engine::ConfigReader reader(json, "f.json");
    EXPECT_FLOAT_EQ(reader.Float("big", 1.0f, {-1e300, 1e300}), 1.0f);  // beyond float range
    EXPECT_FLOAT_EQ(reader.Float("whole", ANY), 3.0f);                  // integers are numbers too
    EXPECT_TRUE(reader.Bool("flag"));
    // The one error belongs to `big`; reading an integer as a float adds none.
    EXPECT_EQ(reader.Errors().size(), 1u);
}

}  // namespace
