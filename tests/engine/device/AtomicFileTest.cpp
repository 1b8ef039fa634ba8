/*
 * Breaks off file writes at each of their steps and checks what a reader finds afterwards. A step
 * hook, called before a step, either ends a forked child process, standing for a sudden death, or
 * returns false, standing for a step that failed. The two leave different traces: a death can
 * leave a temporary file behind, a reported failure cleans it up. The parent process then reads
 * the directory and writes again to see that the leftovers do no harm.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/AtomicFile.h"
#include "support/ScopedStorageDirectory.h"
#include "engine/device/Storage.h"
#include "support/LogCapture.h"

namespace {

using engine::AtomicFile;
using engine::Storage;
using Step = engine::AtomicFile::StepType;
namespace fs = std::filesystem;

// The order is that of a write, and the first test counts on it: index 4 is the rename, and a
// temporary file exists from index 1 on.
const Step STEPS[] = {Step::CreateTemp, Step::WriteFirstHalf, Step::WriteRest,
                      Step::SyncTemp,   Step::Rename,         Step::SyncDirectory};

// Large enough that the half-written temporary file is visibly neither the old nor the new one.
std::string Contents(char fill) { return std::string(200000, fill) + "\nend of " + fill; }

// Sorted because a directory iterator promises no order.
std::vector<std::string> DirectoryNames(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        fs::create_directories(_storage.Directory());
    }
    // The hook is shared by the whole process, so one left set would act on the next test's
    // writes.
    void TearDown() override { AtomicFile::SetStepHook({}); }

    // Runs a write of `contents` to `name` in a child process that dies, with no clean-up of any
    // kind, just before `killAt` (or after the whole write when nullopt).
    void WriteAndDie(const std::string& name, const std::string& contents, std::optional<Step> killAt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Set after the fork, so the parent's hook is untouched. _exit runs no destructors or
            // exit handlers, which keeps the child from tearing down the fixture it inherited.
            AtomicFile::SetStepHook([killAt](Step step) {
                if (killAt && step == *killAt) ::_exit(0);
                return true;
            });
            AtomicFile::Write(_storage / name, contents);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Holds for a call to _exit but not for a crash by signal. A failed ASSERT leaves only
        // this helper; the calling test goes on.
        ASSERT_TRUE(WIFEXITED(status));
    }

    testing_support::ScopedStorageDirectory _storage;
    testing_support::LogCapture _logs;
};

TEST_F(AtomicFileTest, ADeathAtAnyStepLeavesTheOldOrTheNewFileWhole) {
    for (const bool hadOldFile : {true, false}) {
        // One round more than there are steps: the last has no step to die at, so the child
        // finishes its write.
        for (std::size_t k = 0; k <= std::size(STEPS); ++k) {
            const std::optional<Step> killAt = k < std::size(STEPS) ? std::optional(STEPS[k]) : std::nullopt;
            SCOPED_TRACE(testing::Message() << "old file " << hadOldFile << ", killed before step " << k);
            fs::remove_all(_storage.Directory());
            fs::create_directories(_storage.Directory());
            if (hadOldFile) {
                ASSERT_TRUE(AtomicFile::Write(_storage / "save.json", Contents('o')));
            }

            WriteAndDie("save.json", Contents('n'), killAt);

            // The rename is the one moment the new file appears.
            const bool renamed = k > 4;
            const auto after = Storage::Read("save.json");
            // At k = 4 the child dies just before the rename and the old state stands; k = 5 and 6
            // come after it.
            if (renamed) {
                EXPECT_EQ(after, Contents('n'));
            } else if (hadOldFile) {
                EXPECT_EQ(after, Contents('o'));
            } else {
                EXPECT_FALSE(after.has_value());
            }

            // A temporary file stays behind only from a death between its creation and the
            // rename; the next write of the same file removes it.
            const std::size_t leftovers = DirectoryNames(_storage.Directory()).size() - (after ? 1 : 0);
            EXPECT_EQ(leftovers, k >= 1 && k <= 4 ? 1u : 0u);
            ASSERT_TRUE(AtomicFile::Write(_storage / "save.json", Contents('x')));
            EXPECT_EQ(DirectoryNames(_storage.Directory()), std::vector<std::string>{"save.json"});
            EXPECT_EQ(Storage::Read("save.json"), Contents('x'));
        }
    }
}

TEST_F(AtomicFileTest, LeftoversOfOtherFilesAreLeftAlone) {
    // Dying just before the rename leaves a complete temporary file and no other.json.
    WriteAndDie("other.json", Contents('o'), Step::Rename);
    ASSERT_TRUE(AtomicFile::Write(_storage / "save.json", "new"));
    const auto names = DirectoryNames(_storage.Directory());
    ASSERT_EQ(names.size(), 2u);
    // rfind from position 0 finds the prefix only at the very start of the name.
    EXPECT_EQ(names[0].rfind(AtomicFile::TempPrefix("other.json"), 0), 0u) << names[0];
    EXPECT_EQ(names[1], "save.json");
}

TEST_F(AtomicFileTest, AFailedStepReportsFailureAndKeepsTheOldFile) {
    for (const Step failing : STEPS) {
        SCOPED_TRACE(static_cast<int>(failing));
        ASSERT_TRUE(AtomicFile::Write(_storage / "save.json", "old"));
        _logs.Clear();
        AtomicFile::SetStepHook([failing](Step step) { return step != failing; });
        const bool written = AtomicFile::Write(_storage / "save.json", "new");
        // Removed at once so that the next round can write "old" with every step working.
        AtomicFile::SetStepHook({});

        // Once renamed the new bytes are in place; a failed directory flush is only a warning.
        const bool inPlace = failing == Step::SyncDirectory;
        EXPECT_EQ(written, inPlace);
        EXPECT_EQ(Storage::Read("save.json"), inPlace ? "new" : "old");
        // One log entry per failure: an error while the old file stands, a warning once the new
        // one is in place.
        EXPECT_EQ(_logs.CountLevel(inPlace ? engine::Log::Level::Warning : engine::Log::Level::Error), 1);
        EXPECT_EQ(DirectoryNames(_storage.Directory()), std::vector<std::string>{"save.json"});
    }
}

TEST_F(AtomicFileTest, TheNewFileIsPrivate) {
    ASSERT_TRUE(AtomicFile::Write(_storage / "save.json", "x"));
    const auto permissions = fs::status(_storage / "save.json").permissions();
    // Masking drops the owner's bits, so only access for the group and others is judged.
    EXPECT_EQ(permissions & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

}  // namespace
