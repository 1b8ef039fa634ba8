/*
 * Appends lines to real files in a scoped storage folder and reads them back. The tests cover two
 * threads writing to one file, a folder that has to be made first, and places that cannot be
 * written, taken from the shared JournalPlaces table. The two calls report in opposite senses:
 * Prepare gives a true value on failure, AppendLine on success.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "JournalPlaces.h"
#include "engine/sdk/AppendOnlyFile.h"
#include "support/LogCapture.h"
#include "support/ScopedStorageDirectory.h"

namespace {

using engine::AppendOnlyFile;
namespace fs = std::filesystem;

class AppendOnlyFileTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsole(false); }

    // A file that cannot be opened gives an empty list, so a missing file fails a comparison of
    // its contents.
    std::vector<std::string> Lines(const fs::path& file) const {
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    testing_support::ScopedStorageDirectory _storage;
    testing_support::LogCapture _logs;
};

TEST_F(AppendOnlyFileTest, TwoThreadsAppendingAtOnceLeaveOnlyWholeLinesInEachThreadsOrder) {
    const fs::path file = _storage.Root() / "lines.jsonl";
    constexpr int LINES = 2000;
    // Lines of very different lengths, some larger than a pipe's atomic size, so a write split
    // in two would show as a torn or interleaved line.
    const auto line = [](char who, int i) { return std::string(1, who) + std::to_string(i) + ":" + std::string(1 + (i * 37) % 6000, who); };
    const auto writer = [&](char who) {
        // A failed assertion here leaves just this thread's function; the line count checked after
        // the joins shows the loss as well.
        for (int i = 0; i < LINES; ++i) ASSERT_TRUE(AppendOnlyFile::AppendLine(file, line(who, i)));
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    a.join();
    b.join();

    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u * LINES);
    // The next index expected from each thread. The threads may interleave in any way, but each
    // one's own lines must come in order without a gap.
    int next[2] = {0, 0};
    for (const std::string& got : lines) {
        ASSERT_FALSE(got.empty());
        const int who = got[0] == 'a' ? 0 : 1;
        ASSERT_EQ(got, line(got[0], next[who])) << "a torn or reordered line";
        ++next[who];
    }
    EXPECT_EQ(next[0], LINES);
    EXPECT_EQ(next[1], LINES);
}

TEST_F(AppendOnlyFileTest, AMissingFolderIsMadePrivateAndTheFileKeepsGrowing) {
    const fs::path file = _storage.Root() / "state" / "fidgo" / "analytics.jsonl";
    ASSERT_FALSE(AppendOnlyFile::Prepare(file));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(AppendOnlyFile::AppendLine(file, "one"));
    EXPECT_TRUE(AppendOnlyFile::AppendLine(file, "two"));
    EXPECT_EQ(Lines(file), (std::vector<std::string>{"one", "two"}));
    // The folder is open to its owner alone, and the file can be read and written by its owner
    // alone.
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AppendOnlyFileTest, AFileThatCannotBeWrittenIsLoggedAndLeftAlone) {
    for (const sdk_test::JournalPlace& place : sdk_test::JournalPlaces()) {
        // Leaves the places that must fail, without those that would not fail for the superuser.
        if (place.Writable() || !place.Applies()) continue;
        SCOPED_TRACE(place.name);
        // Emptied for each place, so the counts below belong to this one.
        _logs.Clear();
        const fs::path file = place.make(_storage.Root());
        EXPECT_TRUE(AppendOnlyFile::Prepare(file));
        EXPECT_FALSE(AppendOnlyFile::AppendLine(file, "lost"));
        // Both calls fail, yet the log holds one error for the two together.
        EXPECT_EQ(_logs.CountLevel(engine::Log::Level::Error), 1);
        EXPECT_EQ(_logs.CountContaining("cannot append"), 1);
        EXPECT_FALSE(fs::is_regular_file(file));
    }
    sdk_test::MakeWritableAgain(_storage.Root());
}

}  // namespace
