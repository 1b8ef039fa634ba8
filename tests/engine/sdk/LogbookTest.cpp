/*
 * Logs events to a journal in a scoped storage folder, reads the lines back as JSON, and checks
 * where the journal is kept and how its place is verified. The journal's path is static state:
 * SetFile changes it for the calls that follow. The dependency check runs in the background and
 * hands its result to a continuation on another thread, so the tests wait for the task, or drop
 * its handle, before they look at the result.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "JournalPlaces.h"
#include "engine/core/Log.h"
#include "engine/sdk/Logbook.h"
#include "support/Journal.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedStorageDirectory.h"

namespace {

using engine::Logbook;
using Status = engine::Logbook::DependencyStatusType;
using testing_support::ScopedEnvironment;
namespace fs = std::filesystem;

class LogbookTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsole(false); }

    testing_support::ScopedStorageDirectory _storage;
    testing_support::LogCapture _logs;
};

TEST_F(LogbookTest, EventsAreJsonLinesWithTheNameAUtcTimeAndOneSessionForTheRun) {
    Logbook::LogEvent("CompleteLevel_3");
    Logbook::LogEvent("app_activated", {{"source", "app_events"}, {"value", 2.5}});
    // Bad UTF-8 is replaced, not a reason to drop the event.
    Logbook::LogEvent(std::string("bad\xff") + "name");

    const auto records = testing_support::ReadJournal(_storage.Journal());
    ASSERT_EQ(records.size(), 3u);
    // A UTC time with milliseconds, closed by Z, as in 2024-01-31T08:05:09.123Z.
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    const std::regex session("[0-9a-f]{32}");
    for (const auto& record : records) {
        ASSERT_TRUE(record.is_object());
        EXPECT_TRUE(std::regex_match(record.value("time", ""), utc)) << record.dump();
        EXPECT_TRUE(std::regex_match(record.value("session", ""), session)) << record.dump();
        // Each record is compared with the first, so one session id must run through all of them.
        EXPECT_EQ(record["session"], records[0]["session"]);
    }
    EXPECT_EQ(records[0].size(), 3u) << "name, time and session; nothing else";
    EXPECT_EQ(records[0]["name"], "CompleteLevel_3");
    EXPECT_EQ(records[1]["source"], "app_events");
    EXPECT_EQ(records[1]["value"], 2.5);
    // The three bytes are the UTF-8 form of U+FFFD, the replacement character, which stands in for
    // the single bad byte.
    EXPECT_EQ(records[2]["name"], "bad\xEF\xBF\xBDname");
    // The instance gives the same session id that the records carry.
    EXPECT_EQ(Logbook::DefaultInstance()->session, records[0]["session"]);
    EXPECT_EQ(Logbook::DefaultInstance()->name, "Logbook");
}

TEST_F(LogbookTest, TheDefaultJournalLivesInTheXdgStateFolder) {
    struct Case {
        std::optional<std::string> stateHome;
        std::optional<std::string> home;
        std::string expected;
    };
    const Case cases[] = {
        {"/srv/state", "/users/ann", "/srv/state/fidgo/analytics.jsonl"},
        {std::nullopt, "/users/ann", "/users/ann/.local/state/fidgo/analytics.jsonl"},
        {"", "/users/ann", "/users/ann/.local/state/fidgo/analytics.jsonl"},
        // Only an absolute state home counts.
        {"relative/state", "/users/ann", "/users/ann/.local/state/fidgo/analytics.jsonl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both variables are set for one round and restored at its end. DefaultFile has to read
        // them at each call for the cases to differ.
        ScopedEnvironment state("XDG_STATE_HOME", c.stateHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(Logbook::DefaultFile(), fs::path(c.expected));
    }
    // The current path is kept and put back, as an empty path makes the journal fall back to the
    // default place, outside the test's own folder.
    const fs::path chosen = Logbook::File();
    Logbook::SetFile({});
    EXPECT_EQ(Logbook::File(), Logbook::DefaultFile());
    Logbook::SetFile(chosen);
}

TEST_F(LogbookTest, TheDependencyCheckMakesTheFolderOrReportsWhyItCannot) {
    for (const sdk_test::JournalPlace& place : sdk_test::JournalPlaces()) {
        // The read-only case is left out for the superuser, who could write there after all.
        if (!place.Applies()) continue;
        SCOPED_TRACE(place.name);
        const fs::path file = place.make(_storage.Root());
        Logbook::SetFile(file);

        // The continuation writes these variables from another thread, so both sides take the
        // lock.
        std::mutex mutex;
        std::optional<Status> reported;
        int reportedId = 0;
        std::thread::id continuedOn;
        auto task = Logbook::CheckAndFixDependenciesAsync([&](int taskId, Status status) {
            const std::lock_guard lock(mutex);
            reported = status;
            reportedId = taskId;
            continuedOn = std::this_thread::get_id();
        });
        // Waiting must cover the continuation as well as the check, because the result is read
        // straight after it.
        task->Wait();
        EXPECT_TRUE(task->IsCompleted());
        const std::lock_guard lock(mutex);
        ASSERT_TRUE(reported);
        EXPECT_EQ(*reported, place.status) << Logbook::StatusName(*reported);
        // The continuation is given the id of the same task that the caller holds.
        EXPECT_EQ(reportedId, task->Id());
        EXPECT_NE(continuedOn, std::this_thread::get_id()) << "the continuation runs off the calling thread";
        // The check leaves a regular file where the place is writable, and none in the failing
        // places.
        EXPECT_EQ(fs::is_regular_file(file), place.Writable());
    }
    sdk_test::MakeWritableAgain(_storage.Root());
}

TEST_F(LogbookTest, DroppingTheLastHandleWaitsForTheCheck) {
    // Written by the continuation's thread and read by this one; it is declared outside the block
    // so that it outlives the task.
    std::atomic<bool> continued{false};
    {
        // The handle goes out of scope while the continuation still sleeps. If dropping it did not
        // wait for the 50 milliseconds, the flag would still be false below.
        auto task = Logbook::CheckAndFixDependenciesAsync([&](int, Status) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continued = true;
        });
    }
    EXPECT_TRUE(continued);
}

}  // namespace
