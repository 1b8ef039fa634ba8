/*
 * Checks a store of plainly named files in one data directory: where the directory is, which names
 * are accepted, how missing and unreadable files are told apart, and how a lock keeps two
 * processes from changing the same files. Directory, lock and fault hook are shared by the whole
 * process, so the fixture gives each test its own directory and clears the hook afterwards. Most
 * failures are injected through the hook; permissions and locking are tried on real files, the
 * former in a child process. Setting the directory, even to the same path, also starts the lock
 * afresh.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/AtomicFile.h"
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
    void TearDown() override { Storage::SetFaultHook({}); }

    testing_support::ScopedStorageDirectory _storage;
    testing_support::LogCapture _logs;
};

using testing_support::ScopedEnvironment;

TEST_F(StorageTest, DefaultDirectoryFollowsTheDataHome) {
    struct Case {
        // nullopt stands for a variable that is not set, which is a different case from one set to
        // nothing.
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
    // Fixed for all rows so that the fallback path is known; only the data home changes from row
    // to row.
    ScopedEnvironment home("HOME", "/users/ann");
    for (const Case& c : cases) {
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(Storage::DefaultDirectory(), fs::path(c.expected)) << c.dataHome.value_or("(unset)");
    }
}

TEST_F(StorageTest, SetDirectoryOverridesAndEmptyGoesBack) {
    ScopedEnvironment dataHome("XDG_DATA_HOME", "/srv/data");
    Storage::SetDirectory("/srv/profiles");
    // Only the path is compared, so nothing has to exist there.
    EXPECT_EQ(Storage::Directory(), fs::path("/srv/profiles"));
    Storage::SetDirectory({});
    EXPECT_EQ(Storage::Directory(), fs::path("/srv/data/fidgo"));
}

TEST_F(StorageTest, WriteCreatesTheDirectoryAndReadsBackEveryByte) {
    // The fixture names a directory without creating it, so the first write has to. Tests that
    // place files there by other means create it themselves.
    ASSERT_FALSE(fs::exists(_storage.Directory()));
    EXPECT_FALSE(Storage::Exists("save.bin"));
    EXPECT_FALSE(Storage::Read("save.bin").has_value());

    // The s suffix keeps the whole length; as a C string it would end at the zero byte after "a".
    // The line ends and the byte 0xff show that nothing is translated as text.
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
    // Deleting promises that no file is left, so a second call succeeds and logs no error.
    EXPECT_TRUE(Storage::Delete("a.json"));
    EXPECT_EQ(_logs.CountLevel(engine::Log::Level::Error), 0);
}

TEST_F(StorageTest, RefusesNamesThatLeaveTheDirectory) {
    ASSERT_TRUE(Storage::Write("inside", "x"));
    // The place "../outside" would reach if the name were simply joined to the directory.
    const fs::path outside = _storage.Directory().parent_path() / "outside";
    // The last name needs its s suffix: without it the string would end at "a", which is a valid
    // name.
    const std::string names[] = {"", ".", "..", "../outside", "sub/file", "/etc/passwd", "a\\b", "a\0b"s};
    for (const std::string& name : names) {
        _logs.Clear();
        EXPECT_FALSE(Storage::IsValidName(name)) << name;
        EXPECT_FALSE(Storage::Write(name, "y")) << name;
        EXPECT_FALSE(Storage::Read(name).has_value()) << name;
        EXPECT_FALSE(Storage::Exists(name)) << name;
        EXPECT_FALSE(Storage::Delete(name)) << name;
        EXPECT_FALSE(Storage::KeepAside(name, ".corrupt").has_value()) << name;
        // The six calls above log four refusals between them, so making one of them log, or stop
        // logging, changes this number.
        EXPECT_EQ(_logs.CountContaining("not a plain file name"), 4) << name;
    }
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_EQ(Storage::Read("inside"), "x");
    EXPECT_TRUE(Storage::IsValidName("MainProfile.json"));
    // Two dots are refused as a whole name, not as the start of a longer one.
    EXPECT_TRUE(Storage::IsValidName("..hidden"));
}

TEST_F(StorageTest, KeepAsideNeverReplacesAnEarlierCopy) {
    const std::string expected[] = {"a.json.corrupt", "a.json.corrupt.1", "a.json.corrupt.2"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Storage::Write("a.json", "copy " + std::to_string(i)));
        // Returns the name the file was moved to. The first free one is taken: the bare suffix,
        // then .1, then .2.
        EXPECT_EQ(Storage::KeepAside("a.json", ".corrupt"), expected[i]);
        EXPECT_FALSE(Storage::Exists("a.json"));
    }
    // Read only after all three moves, so a later copy replacing an earlier one would show.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Storage::Read(expected[i]), "copy " + std::to_string(i));
    EXPECT_FALSE(Storage::KeepAside("missing.json", ".corrupt").has_value());
}

TEST_F(StorageTest, AWriteThatCannotCreateTheDirectoryFailsNamingTheFileInTheWay) {
    ASSERT_TRUE(Storage::Write("blocker", "a file where a directory should be"));
    // The message names the file that blocks the path when it is a parent of the directory; when
    // it is the directory itself, the message says "it".
    const std::string inTheWay = (_storage / "blocker").string() + " is a file, not a directory";
    const struct {
        fs::path directory;
        std::string message;
    } cases[] = {
        {_storage / "blocker" / "fidgo", "cannot create the data directory: " + inTheWay},
        {_storage / "blocker", "cannot create the data directory: it is a file, not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directory);
        _logs.Clear();
        Storage::SetDirectory(c.directory);
        EXPECT_FALSE(Storage::Write("save.json", "x"));
        EXPECT_EQ(_logs.CountContaining(c.message), 1);
        // One failed write gives one error, not a second one for the file that could not be
        // written.
        EXPECT_EQ(_logs.CountLevel(engine::Log::Level::Error), 1);
        // Looking below something that is a file finds nothing there, which counts as missing and
        // not as unreadable.
        EXPECT_EQ(Storage::StateOf("save.json"), Storage::FileStateType::Missing);
        EXPECT_FALSE(Storage::Read("save.json").has_value());
    }
}

TEST_F(StorageTest, WhatStandsAtANameIsToldApartAndNamedInTheMessages) {
    using State = Storage::FileStateType;
    struct Case {
        const char* name;
        // Puts something at the name before the fault is set, so that the preparing write itself
        // succeeds.
        void (*make)(const testing_support::ScopedStorageDirectory& storage);
        int injected;  // errno of every read of the name, 0 for none
        State state;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.json", [](auto&) {}, 0, State::Missing, ""},
        {"save.json", [](auto&) { ASSERT_TRUE(Storage::Write("save.json", "x")); }, 0, State::File, ""},
        {"folder.json", [](auto& s) { fs::create_directories(s / "folder.json"); }, 0, State::NotAFile,
         "it is a directory, not a file"},
        {"locked.json", [](auto&) { ASSERT_TRUE(Storage::Write("locked.json", "x")); }, EACCES, State::Unreadable,
         "Permission denied"},
        {"broken.json", [](auto&) { ASSERT_TRUE(Storage::Write("broken.json", "x")); }, EIO, State::Unreadable,
         "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(_storage);
        // Fails every operation on this one name and lets others through; rows with 0 rely on what
        // is really on disk.
        Storage::SetFaultHook([&c](Storage::OperationType, const std::string& name) {
            return name == c.name ? c.injected : 0;
        });
        _logs.Clear();
        std::string reason;
        EXPECT_EQ(Storage::StateOf(c.name, &reason), c.state);
        EXPECT_EQ(reason, c.reason);
        // Only nothing at all is absent: a file that cannot be read still exists.
        EXPECT_EQ(Storage::Exists(c.name), c.state != State::Missing);
        EXPECT_EQ(Storage::Read(c.name).has_value(), c.state == State::File);
        // StateOf, Exists and Read together log the reason once.
        EXPECT_EQ(_logs.CountContaining(c.reason), c.state == State::NotAFile || c.state == State::Unreadable ? 1 : 0);
        Storage::SetFaultHook({});
    }
}

// Runs `check` in a child process without root's right to read anything, and fails the test
// when it returns false. Skipped where no unprivileged user can be taken on.
void ExpectUnprivileged(const fs::path& directory, bool (*check)()) {
    // Giving up root cannot be undone, so it happens in a child and the test process keeps its
    // rights. The check is a plain function pointer, so it can capture nothing, and its result
    // comes back only as the exit status: 0 for passed, 1 for failed, 77 for skipped.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0) {
            // The temporary folders are root's own (0700): let "nobody" walk down to the file.
            for (fs::path p = directory; p != p.root_path() && p.has_relative_path(); p = p.parent_path()) {
                // Folders from the temporary directory upward are left as they are.
                if (p == fs::temp_directory_path()) break;
                ::chmod(p.c_str(), 0755);
            }
            // The group goes first: once the user is changed, the process may no longer change its
            // group.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(77);
        }
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to judge, so that case fails here.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(StorageTest, AFileWithoutReadPermissionIsUnreadableNotMissing) {
    ASSERT_TRUE(Storage::Write("save.json", "progress"));
    ::chmod((_storage / "save.json").c_str(), 0);
    // Mode 0 stops even the file's owner, but not root, hence the helper. The child inherits the
    // current storage directory through the fork, so the check needs no path.
    ExpectUnprivileged(_storage.Directory(), [] {
        std::string reason;
        return Storage::StateOf("save.json", &reason) == Storage::FileStateType::Unreadable &&
               reason == "Permission denied" && Storage::Exists("save.json") && !Storage::Read("save.json");
    });
}

TEST_F(StorageTest, WhileAnotherProcessHoldsTheDirectoryNothingInItChanges) {
    ASSERT_TRUE(Storage::Write("save.json", "mine"));
    ASSERT_TRUE(Storage::Write("other.json", "x"));
    const fs::path lockFile = _storage / Storage::LOCK_FILE_NAME;
    // The lock file was made by the writes above, not by the test.
    ASSERT_TRUE(fs::exists(lockFile));
    // A new directory object takes a fresh lock: the earlier one is released.
    Storage::SetDirectory(_storage.Directory());

    // The other process: its own open file description of the lock file, and a write in flight.
    const int other = ::open(lockFile.c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    // A flock belongs to the open file description, so this second open conflicts with the store's
    // own lock just as another process would. LOCK_NB makes the call fail instead of waiting
    // forever if that lock were still held.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    // Carries the prefix of save.json's temporary files, so a write that cleans up would take it
    // for a leftover.
    const fs::path live = _storage / (engine::AtomicFile::TempPrefix("save.json") + "live");
    std::ofstream(live) << "half written";

    EXPECT_EQ(Storage::Lock(), Storage::LockStateType::HeldElsewhere);
    EXPECT_FALSE(Storage::Write("save.json", "theirs"));
    EXPECT_FALSE(Storage::Delete("other.json"));
    EXPECT_FALSE(Storage::KeepAside("other.json", ".corrupt"));
    // Reading needs no lock and goes on working.
    EXPECT_EQ(Storage::Read("save.json"), "mine");
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(Storage::Exists("other.json"));
    // Four calls were refused, but the message appears once.
    EXPECT_EQ(_logs.CountContaining("another instance of the game is using this directory"), 1);

    // Once the other one has gone, this process still changes nothing: what it read may be old.
    ::close(other);
    // The refusal sticks to the directory as it was set; setting it again below is what makes the
    // store try anew.
    EXPECT_EQ(Storage::Lock(), Storage::LockStateType::HeldElsewhere);
    EXPECT_FALSE(Storage::Write("save.json", "theirs"));
    EXPECT_EQ(Storage::Read("save.json"), "mine");

    // The holder itself cleans its leftovers.
    Storage::SetDirectory(_storage.Directory());
    EXPECT_EQ(Storage::Lock(), Storage::LockStateType::Held);
    EXPECT_TRUE(Storage::Write("save.json", "new"));
    // Holding the lock means no other instance can be in the middle of this write, so the
    // temporary file must be a leftover.
    EXPECT_FALSE(fs::exists(live));
}

TEST_F(StorageTest, AnUnguardedWriteLeavesOtherWritersTemporaryFilesAlone) {
    // Needed because an ofstream creates no folders.
    fs::create_directories(_storage.Directory());
    const fs::path live = _storage / (engine::AtomicFile::TempPrefix("save.json") + "live");
    std::ofstream(live) << "half written";
    // Without the lock, a temporary file may belong to a writer still at work, so Keep leaves it;
    // Remove, below, deletes the same file.
    ASSERT_TRUE(engine::AtomicFile::Write(_storage / "save.json", "x", engine::AtomicFile::LeftoversType::Keep));
    EXPECT_TRUE(fs::exists(live));
    ASSERT_TRUE(engine::AtomicFile::Write(_storage / "save.json", "y", engine::AtomicFile::LeftoversType::Remove));
    EXPECT_FALSE(fs::exists(live));
}

}  // namespace
