#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The game's analytics service: a local journal, nothing is sent anywhere. Every event is one
// JSON line appended to one file (AppendOnlyFile):
//   {"name":"CompleteLevel_3","time":"2024-05-01T18:02:11.250Z","session":"9f0c..."}
// The time is UTC and the session a random id made once per run; nothing about the player or
// the machine is written. The file is $XDG_STATE_HOME/fidgo/analytics.jsonl, else
// ~/.local/state/fidgo/analytics.jsonl, unless SetFile points elsewhere.
//
// It keeps the call protocol of an analytics service: an asynchronous check (and fix) of its
// dependencies that reports a status, a default app handle, and events by name. Every operation
// may be called from any thread.
class Logbook {
public:
    // The service's name, as the game's start-up event spells it.
    static constexpr const char* NAME = "Logbook";

    // The check's result; 0 means everything is in place.
    enum class DependencyStatusType {
        Available = 0,
        UnavailableMissing = 1,     // the journal's folder is missing and cannot be made
        UnavailablePermission = 2,  // the journal may not be written
        UnavailableOther = 3,       // any other failure to open the journal
    };

    // The default app handle.
    struct App {
        std::string name;
        std::string session;
        std::string Describe() const;
    };

    // A running dependency check. Dropping the last handle waits for the check to finish.
    class Task {
    public:
        int Id() const { return _id; }
        bool IsCompleted() const;
        void Wait() const;

    private:
        friend class Logbook;
        Task(int id, std::shared_future<void> done) : _id(id), _done(std::move(done)) {}
        int _id;
        std::shared_future<void> _done;
    };

    // Runs on the check's own thread, once the check is done.
    using Continuation = std::function<void(int taskId, DependencyStatusType status)>;

    // Makes the journal's folder when it is missing and tries to open the journal, on a thread
    // of its own; then calls `continuation` there.
    static std::shared_ptr<Task> CheckAndFixDependenciesAsync(Continuation continuation);
    static std::string_view StatusName(DependencyStatusType status);

    static std::shared_ptr<const App> DefaultInstance();

    // Appends the event `name`; `fields` (an object) adds fields after the name. A journal that
    // cannot be written is logged and the event dropped.
    static void LogEvent(std::string_view name, const nlohmann::json& fields = nlohmann::json::object());

    static std::filesystem::path DefaultFile();
    static std::filesystem::path File();
    // An empty path goes back to the default file.
    static void SetFile(std::filesystem::path file);
};

}  // namespace engine
