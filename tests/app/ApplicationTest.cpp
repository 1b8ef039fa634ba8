/*
 * Runs the program's real entry point inside the test process and judges it by its exit code, its
 * error output and what it leaves in storage. Each test goes through Run, which builds a command
 * line, captures stderr into _errors and returns the code. The cases cover a demo without a usable
 * temporary directory, spoilt game data, unwritable reports and a run cut off by its frame limit.
 * Because the process is shared, settings such as the log level and language are put back after
 * each test.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Templates.h"
#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/Storage.h"
#include "engine/ui/InputAxes.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedStorageDirectory.h"
#include "support/ScratchData.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The fidgo executable's whole run, in this process: the player's profile is the fresh storage
// directory, the game data the shipped data (or a spoilt copy of it).
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        if (const char* data = std::getenv("FIDGO_DATA_DIR")) engine::Assets::SetDataDirectory(data);
    }
    // Main runs in this process, so a log level or language left by one run would otherwise carry
    // over into the next test.
    void TearDown() override {
        engine::Log::SetConsoleLevel(engine::Log::Level::Information);
        engine::Device::ClearLanguageOverride();
    }

    // Completes the arguments as a shell would, with the program name first, and adds the current
    // data directory so that the run reads the same data as the test. The directory is looked up
    // on each call. _errors holds the output of the latest run only.
    int Run(std::vector<std::string> arguments) {
        // As in a fresh process: the content is registered from the data of this run.
        engine::Templates::Clear();
        arguments.insert(arguments.begin(), "fidgo");
        arguments.push_back("--data");
        arguments.push_back(engine::Assets::DataDirectory().string());
        std::vector<char*> argv;
        // The pointers refer to the strings' own buffers, so they are taken only after the last
        // insertion; growing the vector later could leave them dangling.
        for (std::string& argument : arguments) argv.push_back(argument.data());
        testing::internal::CaptureStderr();
        const int code = fidgo_app::Application::Main(static_cast<int>(argv.size()), argv.data());
        _errors = testing::internal::GetCapturedStderr();
        return code;
    }

    testing_support::ScopedStorageDirectory _profile;
    testing_support::LogCapture _logs;
    std::string _errors;
};

TEST_F(ApplicationTest, ADemoWithoutATemporaryProfileStopsAndNeverTouchesThePlayersOwn) {
    // A recognisable save, kept in its encoded form so that the later comparison shows any
    // rewrite, even one with equal values.
    const std::string save = engine::Base64::Encode(R"({"PlayerData":{"Money":999,"IdLastLevel":9}})");
    ASSERT_TRUE(engine::Storage::Write("MainProfile.json", save));
    // The process id keeps test processes running at the same time from sharing this file.
    const fs::path file = fs::temp_directory_path() / ("fidgo-not-a-directory-" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    // Two different obstacles: a path that does not exist, and one that exists but is a regular
    // file.
    const std::string places[] = {"/nonexistent/fidgo", file.string()};
    for (const std::string& place : places) {
        SCOPED_TRACE(place);
        testing_support::ScopedEnvironment temporary("TMPDIR", place);
        EXPECT_EQ(Run({"--headless", "--demo", "--level", "4", "--matches", "1", "--frames", "3000"}), 1);
        EXPECT_NE(_errors.find("--demo: no temporary profile can be made (" + place), std::string::npos) << _errors;
        // The save must be unchanged and no preferences may appear, so even a failed demo leaves
        // no trace in the player's storage.
        EXPECT_EQ(engine::Storage::Read("MainProfile.json"), save);
        EXPECT_FALSE(engine::Storage::Exists("preferences.json"));
    }
    fs::remove(file);
}

TEST_F(ApplicationTest, ADemoWhoseMatchCannotBeSetUpStopsWithAnError) {
    const struct {
        const char* name;
        const char* file;
        std::function<void(Json&)> spoil;
    } cases[] = {
        {"player", "config/PlayerConfig.json", [](Json& j) { j.erase("_moveSpeed"); }},
        {"skins", "config/SkinsConfig.json", [](Json& j) { j["_skinsInfos"] = Json::array(); }},
        {"levels", "config/LevelsInforationConfig.json", [](Json& j) { j["_levelData"][0]["_timeLevel"] = -5; }},
        {"location", "locations/Square.json", [](Json& j) { j["parts"][0]["size"] = "big"; }},
    };
    // Each case damages one value in a new copy of the data and uses its own profile directory, so
    // neither damage nor progress passes from case to case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScratchData data;
        Json json = data.Read(c.file);
        c.spoil(json);
        data.Write(c.file, json);
        // Bounded, so that a run that would wait for ever ends and fails the test.
        EXPECT_EQ(Run({"--headless", "--demo", "--level", "0", "--matches", "1", "--frames", "3000",
                       "--profile-dir", (_profile / c.name).string()}), 1);
        EXPECT_NE(_errors.find("--demo: the match cannot be set up"), std::string::npos) << _errors;
    }
}

TEST_F(ApplicationTest, AReportThatCannotBeWrittenFailsTheRun) {
    const fs::path directory = _profile / "reports";
    fs::create_directories(directory);
    // The three targets fail differently: /dev/full can be opened but refuses the written bytes
    // for lack of space, a directory cannot be written as a file, and the last path has a parent
    // that was never created.
    const struct {
        std::string target;
        std::string said;
    } cases[] = {
        {"/dev/full", "--report: cannot write '/dev/full': No space left on device"},
        {directory.string(), "--report: cannot write '" + directory.string() + "': it is a directory, not a file"},
        {(directory / "missing" / "r.json").string(), "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(Run({"--headless", "--demo", "--level", "0", "--matches", "1", "--report", c.target, "--profile-dir",
                       (_profile / "demo").string()}),
                  1);
        EXPECT_NE(_errors.find(c.said), std::string::npos) << _errors;
    }
}

TEST_F(ApplicationTest, ADemoStoppedInTheMiddleOfAMatchLeavesNothingSteering) {
    // Reaching the frame limit is a normal end with code 0, even though the match is unfinished.
    EXPECT_EQ(Run({"--headless", "--demo", "--level", "0", "--matches", "1", "--frames", "300", "--report", "/dev/null",
                   "--profile-dir", (_profile / "demo").string()}),
              0);
    // Whatever runs next in this process steers on its own.
    EXPECT_EQ(engine::InputAxes::GetAxis(engine::InputAxes::HORIZONTAL), 0.0f);
    EXPECT_EQ(engine::InputAxes::GetAxis(engine::InputAxes::VERTICAL), 0.0f);
}

}  // namespace
}  // namespace app_test
