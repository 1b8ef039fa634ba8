/*
 * Checks a store of integer settings that lives in memory and is written to a JSON file on each
 * change. Reload throws the memory away and reads the file, so a check after it shows what was
 * really saved. Damage is put in the file directly through Storage, and failing disk operations
 * come from the fault and step hooks. The main rule tested is that a file which cannot be
 * understood is moved aside, and one which cannot be read or moved is left as it was.
 */
#include <cerrno>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/Preferences.h"
#include "support/ScopedStorageDirectory.h"
#include "engine/device/Storage.h"
#include "support/LogCapture.h"

namespace {

using engine::Preferences;
using engine::Storage;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsole(false); }
    // Both hooks belong to the process, not to the test, and would carry over into the next one.
    void TearDown() override {
        engine::AtomicFile::SetStepHook({});
        Storage::SetFaultHook({});
    }

    // A missing file gives JSON null, which differs from the empty object that DeleteAll leaves.
    // Text that does not parse throws.
    static nlohmann::json OnDisk() { return nlohmann::json::parse(Storage::Read(Preferences::FILE_NAME).value_or("null")); }

    testing_support::ScopedStorageDirectory _storage;
    testing_support::LogCapture _logs;
};

TEST_F(PreferencesTest, ValuesAreKeptOnDiskAndReadBack) {
    EXPECT_FALSE(Preferences::HasKey("FirstSession"));
    EXPECT_EQ(Preferences::GetInt("FirstSession"), 0);
    EXPECT_EQ(Preferences::GetInt("FirstSession", 7), 7);
    // Asking for values, with or without a default, creates no file.
    EXPECT_FALSE(Storage::Exists(Preferences::FILE_NAME));

    Preferences::SetInt("FirstSession", 1);
    Preferences::SetInt("language", 0);
    // The smallest 32-bit int. Written in one piece, 2147483648 would not fit an int before the
    // minus applied.
    Preferences::SetInt("PrivacyPolicyAccepted", -2147483647 - 1);
    EXPECT_EQ(OnDisk(), nlohmann::json::parse(R"({"FirstSession":1,"language":0,"PrivacyPolicyAccepted":-2147483648})"));

    Preferences::Reload();
    EXPECT_TRUE(Preferences::HasKey("language"));
    // A stored 0 must win over the default of 5; zero does not mean absent.
    EXPECT_EQ(Preferences::GetInt("language", 5), 0);
    EXPECT_EQ(Preferences::GetInt("PrivacyPolicyAccepted"), -2147483647 - 1);

    Preferences::DeleteKey("language");
    EXPECT_FALSE(Preferences::HasKey("language"));
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("language"));
    EXPECT_TRUE(Preferences::HasKey("FirstSession"));

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("FirstSession"));
    EXPECT_EQ(OnDisk(), nlohmann::json::object());
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(_logs.CountLevel(engine::Log::Level::Error), 0);
}

TEST_F(PreferencesTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The second text is valid JSON but not an object. The last needs its length given, since its
    // first byte would end a C string.
    const std::string damaged[] = {"{\"FirstSession\": 1", "[1, 2]", "", std::string("\x00\xff", 2)};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        _logs.Clear();
        ASSERT_TRUE(Storage::Write(Preferences::FILE_NAME, text));
        Preferences::Reload();
        EXPECT_FALSE(Preferences::HasKey("FirstSession"));
        EXPECT_EQ(_logs.CountLevel(engine::Log::Level::Error), 1);
        Preferences::SetInt("language", 1);
        EXPECT_EQ(OnDisk(), nlohmann::json::parse(R"({"language":1})"));
    }
    EXPECT_EQ(Storage::Read("preferences.json.corrupt"), damaged[0]);
    // The first copy has no number and the second ends in .1, so the fourth ends in .3. The first
    // still holds its own text after three more.
    EXPECT_EQ(Storage::Read("preferences.json.corrupt.3"), damaged[3]);
}

TEST_F(PreferencesTest, AFileThatCannotBeReadOrKeptAsideIsNeverWrittenOver) {
    using Operation = Storage::OperationType;
    const struct {
        const char* name;
        std::string file;
        // Returns the errno to fail the operation with, or 0 to let it go ahead.
        Storage::FaultHook fault;
    } cases[] = {
        {"without read permission", R"({"PrivacyPolicyAccepted":1})",
         [](Operation operation, const std::string&) { return operation == Operation::Read ? EACCES : 0; }},
        {"damaged, and the move aside fails", "{\"PrivacyPolicyAccepted\"",
         [](Operation operation, const std::string&) { return operation == Operation::Move ? EIO : 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Storage::Write(Preferences::FILE_NAME, c.file));
        Storage::SetFaultHook(c.fault);
        Preferences::Reload();
        EXPECT_FALSE(Preferences::HasKey("PrivacyPolicyAccepted"));
        Preferences::SetInt("language", 1);
        // The new value serves this session from memory although Save refuses to write it.
        EXPECT_EQ(Preferences::GetInt("language"), 1);
        EXPECT_FALSE(Preferences::Save());
        // Taken away before the read below, which the first case's fault would also fail.
        Storage::SetFaultHook({});
        EXPECT_EQ(Storage::Read(Preferences::FILE_NAME), c.file);
    }
}

TEST_F(PreferencesTest, EntriesThatAreNotIntegersAreDroppedOneByOne) {
    ASSERT_TRUE(Storage::Write(Preferences::FILE_NAME,
                               R"({"a": 1, "b": "x", "c": 1.5, "d": 99999999999, "e": null, "f": -3})"));
    // No Reload is needed: the first use of the store in this directory loads the file.
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_EQ(Preferences::GetInt("f"), -3);
    for (const char* dropped : {"b", "c", "d", "e"}) EXPECT_FALSE(Preferences::HasKey(dropped)) << dropped;
    // One warning for each dropped entry: a string, a fraction, a number beyond 32 bits and a
    // null. The file as a whole is still an object, so it is not moved aside.
    EXPECT_EQ(_logs.CountLevel(engine::Log::Level::Warning), 4);
    EXPECT_FALSE(Storage::Exists("preferences.json.corrupt"));
}

TEST_F(PreferencesTest, AFailedWriteIsRetriedBySave) {
    Preferences::SetInt("FirstSession", 1);
    // Fails every step, so the next change reaches memory but not the disk.
    engine::AtomicFile::SetStepHook([](engine::AtomicFile::StepType) { return false; });
    Preferences::SetInt("language", 0);
    EXPECT_EQ(Preferences::GetInt("language", 9), 0);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(OnDisk(), nlohmann::json::parse(R"({"FirstSession":1})"));

    engine::AtomicFile::SetStepHook({});
    // Nothing has been set since the failure, yet Save still knows there is a value to write.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(OnDisk(), nlohmann::json::parse(R"({"FirstSession":1,"language":0})"));
}

TEST_F(PreferencesTest, ADifferentDirectoryHasItsOwnStore) {
    Preferences::SetInt("FirstSession", 1);
    {
        testing_support::ScopedStorageDirectory other;
        EXPECT_FALSE(Preferences::HasKey("FirstSession"));
        Preferences::SetInt("language", 0);
    }
    // The inner directory stops being the current one at the end of the block, and the outer store
    // is back without the key set in between.
    EXPECT_TRUE(Preferences::HasKey("FirstSession"));
    EXPECT_FALSE(Preferences::HasKey("language"));
}

}  // namespace
