#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    // Messages may come from any thread (the analytics start-up finishes on a worker): one
    // message is written, and seen by every listener, before the next begins. Recursive, so a
    // listener may log or change the listeners.
    std::recursive_mutex mutex;
    bool enabled = true;
    bool console = true;
    Log::Level consoleLevel = Log::Level::Information;
    int nextId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
    std::shared_ptr<spdlog::logger> logger;
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::logger& Logger() {
    LogState& state = State();
    if (!state.logger) {
        state.logger = spdlog::stderr_color_st("fidgo");
        state.logger->set_pattern("[%l] %v");
        state.logger->set_level(spdlog::level::info);
    }
    return *state.logger;
}

}  // namespace

void Log::Write(Level level, std::string_view message) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    if (!state.enabled) return;
    if (state.console && level >= state.consoleLevel) {
        switch (level) {
            case Level::Information: Logger().info(message); break;
            case Level::Warning: Logger().warn(message); break;
            case Level::Error: Logger().error(message); break;
        }
    }
    // A copy, so that a listener may add or remove listeners.
    auto listeners = state.listeners;
    for (auto& [id, listener] : listeners) listener(level, message);
}

void Log::SetEnabled(bool enabled) {
    const std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    const std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetConsole(bool enabled) {
    const std::lock_guard lock(State().mutex);
    State().console = enabled;
}

void Log::SetConsoleLevel(Level level) {
    const std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    const std::lock_guard lock(State().mutex);
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
