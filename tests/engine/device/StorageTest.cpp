#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/Storage.h"
#include "support/ScopedStorageDirectory.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"

namespace {

using engine::Storage;
using namespace std::string_literals;
namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsole(false); }

    testing_support::ScopedStorageDirectory _storage;
    testing_support::LogCapture _logs;
};

using testing_support::ScopedEnvironment;

TEST_F(StorageTest, DefaultDirectoryFollowsTheDataHome) {
    struct Case {
        std::optional<std::string> dataHome;
        std::string expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/fidgo"},
        {std::nullopt, "/users/ann/.local/share/fidgo"},
        {"", "/users/ann/.local/share/fidgo"},
        // Only an absolute data home counts.
        {"relative/data", "/users/ann/.local/share/fidgo"},
    };
    ScopedEnvironment home("HOME", "/users/ann");
    for (const Case& c : cases) {
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(Storage::DefaultDirectory(), fs::path(c.expected)) << c.dataHome.value_or("(unset)");
    }
}

TEST_F(StorageTest, SetDirectoryOverridesAndEmptyGoesBack) {
    ScopedEnvironment dataHome("XDG_DATA_HOME", "/srv/data");
    Storage::SetDirectory("/srv/profiles");
    EXPECT_EQ(Storage::Directory(), fs::path("/srv/profiles"));
    Storage::SetDirectory({});
    EXPECT_EQ(Storage::Directory(), fs::path("/srv/data/fidgo"));
}

TEST_F(StorageTest, WriteCreatesTheDirectoryAndReadsBackEveryByte) {
    ASSERT_FALSE(fs::exists(_storage.Directory()));
    EXPECT_FALSE(Storage::Exists("save.bin"));
    EXPECT_FALSE(Storage::Read("save.bin").has_value());

    const std::string bytes = "a\0b\n\xff\r\n"s;
    ASSERT_TRUE(Storage::Write("save.bin", bytes));
    EXPECT_TRUE(fs::is_directory(_storage.Directory()));
    EXPECT_TRUE(Storage::Exists("save.bin"));
    EXPECT_EQ(Storage::Read("save.bin"), bytes);

    ASSERT_TRUE(Storage::Write("save.bin", "second"));
    EXPECT_EQ(Storage::Read("save.bin"), "second");
    EXPECT_EQ(_logs.CountLevel(engine::Log::Level::Error), 0);
}

TEST_F(StorageTest, DeleteLeavesNoFileAndToleratesAMissingOne) {
    ASSERT_TRUE(Storage::Write("a.json", "{}"));
    EXPECT_TRUE(Storage::Delete("a.json"));
    EXPECT_FALSE(Storage::Exists("a.json"));
    EXPECT_TRUE(Storage::Delete("a.json"));
    EXPECT_EQ(_logs.CountLevel(engine::Log::Level::Error), 0);
}

TEST_F(StorageTest, RefusesNamesThatLeaveTheDirectory) {
    ASSERT_TRUE(Storage::Write("inside", "x"));
    const fs::path outside = _storage.Directory().parent_path() / "outside";
    const std::string names[] = {"", ".", "..", "../outside", "sub/file", "/etc/passwd", "a\\b", "a\0b"s};
    for (const std::string& name : names) {
        _logs.Clear();
        EXPECT_FALSE(Storage::IsValidName(name)) << name;
        EXPECT_FALSE(Storage::Write(name, "y")) << name;
        EXPECT_FALSE(Storage::Read(name).has_value()) << name;
        EXPECT_FALSE(Storage::Exists(name)) << name;
        EXPECT_FALSE(Storage::Delete(name)) << name;
        EXPECT_FALSE(Storage::KeepAside(name, ".corrupt").has_value()) << name;
        EXPECT_EQ(_logs.CountContaining("not a plain file name"), 4) << name;
    }
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_EQ(Storage::Read("inside"), "x");
    EXPECT_TRUE(Storage::IsValidName("MainProfile.json"));
    EXPECT_TRUE(Storage::IsValidName("..hidden"));
}

TEST_F(StorageTest, KeepAsideNeverReplacesAnEarlierCopy) {
    const std::string expected[] = {"a.json.corrupt", "a.json.corrupt.1", "a.json.corrupt.2"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Storage::Write("a.json", "copy " + std::to_string(i)));
        EXPECT_EQ(Storage::KeepAside("a.json", ".corrupt"), expected[i]);
        EXPECT_FALSE(Storage::Exists("a.json"));
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Storage::Read(expected[i]), "copy " + std::to_string(i));
    EXPECT_FALSE(Storage::KeepAside("missing.json", ".corrupt").has_value());
}

TEST_F(StorageTest, AWriteThatCannotCreateTheDirectoryFailsWithAnError) {
    ASSERT_TRUE(Storage::Write("blocker", "a file where a directory should be"));
    Storage::SetDirectory(_storage / "blocker" / "fidgo");
    EXPECT_FALSE(Storage::Write("save.json", "x"));
    EXPECT_EQ(_logs.CountContaining("cannot create the data directory"), 1);
    EXPECT_FALSE(Storage::Read("save.json").has_value());
}

TEST_F(StorageTest, ReadingSomethingThatIsNotAFileFailsWithAnError) {
    fs::create_directories(_storage / "folder.json");
    EXPECT_FALSE(Storage::Exists("folder.json"));
    EXPECT_FALSE(Storage::Read("folder.json").has_value());
    EXPECT_EQ(_logs.CountContaining("not a regular file"), 1);
}

}  // namespace
