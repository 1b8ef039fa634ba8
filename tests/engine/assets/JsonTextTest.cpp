/*
 * Checks how JsonText::Parse limits and reports its input, how Describe words a value, and how a
 * refusal surfaces through Assets::LoadConfig. Small builders make texts at an exact depth or
 * member count, so the cases sit right on a limit or one past it. The last test goes through a
 * real file, for which it swaps the global data directory and puts it back.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"
#include "support/LogCapture.h"

namespace {

using engine::JsonText;
using Json = nlohmann::ordered_json;
using namespace std::string_literals;

// Nested(2) gives [[]], so the argument is the deepest level reached.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"k\":";
    return text + "0" + std::string(depth, '}');
}

// Keys count up from 0 and so stay distinct: Members(2) gives {"0":0,"1":0}, two members even
// where equal keys would be merged.
std::string Members(std::size_t count) {
    std::string text = "{";
    for (std::size_t i = 0; i < count; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
    return text + "}";
}

TEST(JsonTextTest, RefusesWhatCouldCrashOrStallTheDocumentBeforeBuildingIt) {
    // Byte positions count from 1: in {"a":"\xff"} the bad byte is the seventh, and a text cut off
    // after 5 bytes fails at byte 6, one past its end.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {Nested(33), "nested deeper than 32 levels"},
        {Nested(200000), "nested deeper than 32 levels"},
        {R"({"a":1,"b":)" + Nested(100000) + R"(,"c":2,"d":3})", "nested deeper than 32 levels"},
        {NestedObjects(33), "nested deeper than 32 levels"},
        {Members(JsonText::MAX_MEMBERS + 1), "an object holds more than 4096 members"},
        {"[" + Members(JsonText::MAX_MEMBERS + 1) + "]", "an object holds more than 4096 members"},
        {"{}\0{}"s, "not valid JSON (it holds a zero byte)"},
        {"{\"a\":\"\xff\"}", "not valid JSON (at byte 7)"},
        {"{\"a\":", "not valid JSON (at byte 6)"},
        {"", "not valid JSON (at byte 1)"},
    };
    for (const auto& c : cases) {
        // The largest text here is 400000 bytes long, so the trace shows its start.
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string error;
        EXPECT_FALSE(JsonText::Parse(c.text, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(JsonTextTest, AcceptsDocumentsUpToTheLimits) {
    // The 0 inside the innermost object is no level of its own, so 32 objects still pass.
    for (const std::string& deepest : {Nested(32), NestedObjects(32)}) {
        const auto deep = JsonText::Parse(deepest);
        ASSERT_TRUE(deep);
        EXPECT_EQ(deep->dump(), deepest);
    }
    // The limit holds per object: 4096 members and 10 more in a sibling are accepted together.
    const auto wide = JsonText::Parse("[" + Members(JsonText::MAX_MEMBERS) + "," + Members(10) + "]");
    ASSERT_TRUE(wide);
    EXPECT_EQ((*wide)[0].size(), JsonText::MAX_MEMBERS);
    // Key order is kept, as the save file and the data need it.
    const auto ordered = JsonText::Parse(R"({"z":1,"a":[true,null,"x"],"m":{"k":1.5}})");
    ASSERT_TRUE(ordered);
    EXPECT_EQ(ordered->dump(), R"({"z":1,"a":[true,null,"x"],"m":{"k":1.5}})");
}

TEST(JsonTextTest, DescribesValuesWithoutQuotingThem) {
    const struct {
        Json value;
        const char* described;
    } cases[] = {
        {Json(1.5), "1.5"},
        {Json(-3), "-3"},
        {Json(true), "true"},
        {Json(nullptr), "null"},
        {Json(std::string(1000000, 'x')), "a string of 1000000 bytes"},
        {Json("x"), "a string of 1 byte"},
        {Json::array({1, 2, 3}), "an array of 3 values"},
        {Json::object({{"a", 1}}), "an object of 1 member"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonText::Describe(c.value), c.described);
}

TEST(JsonTextTest, GameDataNestedTooDeepIsAnErrorNamingTheFile) {
    engine::Log::SetConsole(false);
    testing_support::LogCapture logs;
    // The process id keeps test processes that run side by side out of one another's directory.
    const auto directory = std::filesystem::temp_directory_path() / ("fidgo-json-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory / "config");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // LoadConfig reads it.
    std::ofstream(directory / "config" / "Deep.json") << R"({"_moveSpeed":)" << Nested(100000) << R"(,"_x":1})";
    const auto previous = engine::Assets::DataDirectory();
    engine::Assets::SetDataDirectory(directory);
    EXPECT_EQ(engine::Assets::LoadConfig("Deep"), nullptr);
    EXPECT_EQ(logs.Count((directory / "config" / "Deep.json").string() + ": nested deeper than 32 levels"), 1);
    engine::Assets::SetDataDirectory(previous);
    std::filesystem::remove_all(directory);
}

}  // namespace
