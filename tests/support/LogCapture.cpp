/*
 * Listens to the engine's log from construction to destruction and keeps a copy of each message,
 * which the counting methods scan from the start.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace testing_support {

LogCapture::LogCapture() {
    _id = engine::Log::AddListener([this](engine::Log::Level level, std::string_view message) {
        // The message arrives as a view, so its text is copied to outlast the call.
        _entries.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() { engine::Log::RemoveListener(_id); }

// Matches the whole message, case included.
int LogCapture::Count(std::string_view message) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.message == message; }));
}

// Counts entries, not occurrences: a message holding the fragment twice counts once. An empty
// fragment matches every entry.
int LogCapture::CountContaining(std::string_view fragment) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.message.find(fragment) != std::string::npos;
    }));
}

int LogCapture::CountLevel(engine::Log::Level level) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.level == level; }));
}

}  // namespace testing_support
