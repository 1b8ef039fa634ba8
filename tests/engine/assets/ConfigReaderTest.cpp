#include <gtest/gtest.h>

#include "engine/assets/ConfigReader.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(ConfigReaderTest, ProblemsNameTheFileAndTheFieldPath) {
    const Json json = Json::parse(R"({
        "_moveSpeed": "fast",
        "_size": [1, 2],
        "_levels": [{"_time": 30}, {"_time": 1.5}, 7],
        "_tint": "#12345z",
        "_names": ["a", 3]
    })");
    engine::ConfigReader reader(json, "data/config/Test.json");
    EXPECT_FLOAT_EQ(reader.Float("_moveSpeed"), 0.0f);
    EXPECT_EQ(reader.Vec3("_size"), glm::vec3(0));
    EXPECT_FLOAT_EQ(reader.Float("_missing", 2.5f), 2.5f);  // optional and absent: no problem
    const auto levels = reader.Objects("_levels");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].Int("_time"), 30);
    levels[1].Int("_time");
    reader.ColorValue("_tint");
    EXPECT_EQ(reader.Strings("_names"), std::vector<std::string>{"a"});
    reader.Bool("_required");
    EXPECT_FALSE(reader.Ok());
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

TEST(ConfigReaderTest, ColoursInEitherNotation) {
    struct Case {
        const char* json;
        bool ok;
        engine::Color color;
    };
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
        if (c.ok) {
            EXPECT_NEAR(color.r, c.color.r, 1e-6f) << c.json;
            EXPECT_NEAR(color.g, c.color.g, 1e-6f) << c.json;
            EXPECT_NEAR(color.b, c.color.b, 1e-6f) << c.json;
            EXPECT_NEAR(color.a, c.color.a, 1e-6f) << c.json;
        }
    }
    // Written back: "#RRGGBB" that reads as the same colour, out-of-range channels clamped.
    EXPECT_EQ(engine::ConfigReader::FormatColor({1, 128 / 255.0f, 0, 0.5f}), "#FF8000");
    EXPECT_EQ(engine::ConfigReader::FormatColor({0.2f, 0.5f, 1.5f}), "#3380FF");
    EXPECT_EQ(engine::ConfigReader::FormatColor({-1, 11 / 255.0f, 171 / 255.0f}), "#000BAB");
}

TEST(ConfigReaderTest, NumbersThatAreNotFiniteAreRefused) {
    const Json json = {{"big", 1e300}, {"whole", 3}, {"flag", true}};
    engine::ConfigReader reader(json, "f.json");
    EXPECT_FLOAT_EQ(reader.Float("big", 1.0f), 1.0f);  // beyond float range
    EXPECT_FLOAT_EQ(reader.Float("whole"), 3.0f);       // integers are numbers too
    EXPECT_TRUE(reader.Bool("flag"));
    EXPECT_EQ(reader.Errors().size(), 1u);
}

}  // namespace
