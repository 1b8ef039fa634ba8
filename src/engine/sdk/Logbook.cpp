/*
 * Builds analytics events as single JSON lines and appends them to the journal, whose path and
 * session id live in one LogbookState shared by the process. LogEvent() stamps a record with
 * UtcNow() and Session(), then passes it with File() to AppendOnlyFile. File() and Session() fill
 * in their value on first use, each taking the state's mutex by itself. The dependency check runs
 * on its own thread and turns the error from Prepare() into a status.
 */
#include "engine/sdk/Logbook.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <random>

#include <fmt/format.h>

#include "engine/sdk/AppendOnlyFile.h"

namespace engine {
namespace {

constexpr const char* APPLICATION_FOLDER = "fidgo";
constexpr const char* FILE_NAME = "analytics.jsonl";

struct LogbookState {
    std::mutex mutex;
    std::optional<std::filesystem::path> file;
    std::string session;
    std::atomic<int> nextTaskId{1};
};

LogbookState& State() {
    static LogbookState state;
    return state;
}

bool IsAbsolute(const char* value) { return value != nullptr && value[0] == '/'; }

// 128 random bits in hex, from the system's source: never from the game's seeded one, which
// would both repeat across runs and shift the game's draws.
std::string NewSessionId() {
    std::random_device device;
    std::string id;
    // Four 32-bit draws of eight digits make 32; the zero padding keeps that length, as 0xff
    // becomes 000000ff.
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", device());
    return id;
}

const std::string& Session() {
    LogbookState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.session.empty()) state.session = NewSessionId();
    // The reference may be used after the lock is gone because the id is never changed once it is
    // set.
    return state.session;
}

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The part within the second: 1714586531250 ms % 1000 leaves 250, printed as .250.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

// The errc comparisons match by meaning, so a plain errno value works too; ENOSPC is in neither
// group and gives UnavailableOther.
Logbook::DependencyStatusType StatusOf(const std::error_code& error) {
    if (!error) return Logbook::DependencyStatusType::Available;
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
        return Logbook::DependencyStatusType::UnavailableMissing;
    }
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
        error == std::errc::read_only_file_system) {
        return Logbook::DependencyStatusType::UnavailablePermission;
    }
    return Logbook::DependencyStatusType::UnavailableOther;
}

}  // namespace

std::string Logbook::App::Describe() const { return fmt::format("{} app, session {}", name, session); }

bool Logbook::Task::IsCompleted() const {
    return _done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Logbook::Task::Wait() const { _done.wait(); }

std::shared_ptr<Logbook::Task> Logbook::CheckAndFixDependenciesAsync(Continuation continuation) {
    const int id = State().nextTaskId++;
    // The future is ready after the continuation has returned, so a Wait() on this task from
    // inside it would never end. share() keeps the blocking end of std::async: dropping the last
    // copy waits for the thread.
    std::shared_future<void> done = std::async(std::launch::async, [id, continuation = std::move(continuation)] {
        const DependencyStatusType status = StatusOf(AppendOnlyFile::Prepare(File()));
        if (continuation) continuation(id, status);
    }).share();
    return std::shared_ptr<Task>(new Task(id, std::move(done)));
}

std::string_view Logbook::StatusName(DependencyStatusType status) {
    switch (status) {
        case DependencyStatusType::Available: return "Available";
        case DependencyStatusType::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatusType::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatusType::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

std::shared_ptr<const Logbook::App> Logbook::DefaultInstance() {
    static const std::shared_ptr<const App> app = std::make_shared<const App>(App{NAME, Session()});
    return app;
}

void Logbook::LogEvent(std::string_view name, const nlohmann::json& fields) {
    nlohmann::ordered_json record;
    record["name"] = name;
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) record[key] = value;
    }
    // Set after the caller's fields so that a field called time or session cannot replace them.
    record["time"] = UtcNow();
    record["session"] = Session();
    // Bad UTF-8 in a name or a parameter is replaced rather than refused: the event still counts.
    AppendOnlyFile::AppendLine(File(), record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// A relative value counts as unset: XDG_STATE_HOME=state with HOME=/home/player gives
// /home/player/.local/state/fidgo/analytics.jsonl. The user's passwd entry serves when HOME is no
// help, and a path relative to the working folder when neither is. File() calls this with the
// mutex held, so it must not call File() or Session().
std::filesystem::path Logbook::DefaultFile() {
    if (const char* stateHome = std::getenv("XDG_STATE_HOME"); IsAbsolute(stateHome)) {
        return std::filesystem::path(stateHome) / APPLICATION_FOLDER / FILE_NAME;
    }
    std::filesystem::path home;
    if (const char* env = std::getenv("HOME"); IsAbsolute(env)) {
        home = env;
    } else if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && IsAbsolute(entry->pw_dir)) {
        home = entry->pw_dir;
    }
    if (home.empty()) return std::filesystem::path(APPLICATION_FOLDER) / FILE_NAME;
    return home / ".local" / "state" / APPLICATION_FOLDER / FILE_NAME;
}

std::filesystem::path Logbook::File() {
    LogbookState& state = State();
    const std::lock_guard lock(state.mutex);
    if (!state.file) state.file = DefaultFile();
    return *state.file;
}

void Logbook::SetFile(std::filesystem::path file) {
    LogbookState& state = State();
    const std::lock_guard lock(state.mutex);
    if (file.empty()) {
        // The next File() works the default out again, from the environment as it then is.
        state.file.reset();
    } else {
        state.file = std::move(file);
    }
}

}  // namespace engine
