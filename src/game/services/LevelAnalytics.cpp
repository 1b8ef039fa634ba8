/*
 * Sends the game's events to engine::Logbook and starts that service's dependency check. Start
 * gives the check a continuation that captures the shared block and not `this`; it stores the app
 * handle there under the mutex, and App reads it back under the same mutex. SendLogLevel does not
 * wait for the check.
 */
#include "game/services/LevelAnalytics.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace fidgo {

std::string LevelAnalytics::StartUpEventName() {
    std::string name = engine::Logbook::NAME;
    // The parameter is unsigned char because std::toupper is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return "INIT_" + name;
}

void LevelAnalytics::Awake() { engine::Engine::Current().MarkPersistent(*GetGameObject()); }

void LevelAnalytics::Start() {
    engine::Log::Info("Analytics: start-up begins");
    _dependencyCheck = engine::Logbook::CheckAndFixDependenciesAsync(
        [shared = _shared](int taskId, engine::Logbook::DependencyStatusType status) {
            // On the check's thread: only the log, the handle and the service.
            engine::Log::Infof("Analytics: dependency status {}", engine::Logbook::StatusName(status));
            if (status == engine::Logbook::DependencyStatusType::Available) {
                auto app = engine::Logbook::DefaultInstance();
                {
                    // The lock covers just the assignment, so the event and the log below do not
                    // hold up a caller of App.
                    const std::lock_guard lock(shared->mutex);
                    shared->app = app;
                }
                engine::Logbook::LogEvent(StartUpEventName());
                engine::Log::Infof("Analytics: {}", app->Describe());
            } else {
                engine::Log::Errorf("Analytics: could not resolve all dependencies: {}",
                                    engine::Logbook::StatusName(status));
            }
            engine::Log::Infof("Analytics: dependency check task {}", taskId);
        });
}

std::shared_ptr<const engine::Logbook::App> LevelAnalytics::App() const {
    const std::lock_guard lock(_shared->mutex);
    return _shared->app;
}

void LevelAnalytics::SendLogLevel(int level) {
    // For level 12 the event is "CompleteLevel_12".
    const std::string name = "CompleteLevel_" + std::to_string(level);
    engine::Log::Error(name);
    engine::Logbook::LogEvent(name);
}

}  // namespace fidgo
