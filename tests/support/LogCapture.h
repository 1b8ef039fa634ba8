/*
 * Declares a log recorder for tests, whose entries can be read in order of arrival or counted by
 * text or level.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

// Records every log message while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // The registered listener holds this object's address, and a copy would remove the same
    // listener id a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Entry {
        engine::Log::Level level;
        std::string message;
    };
    // A live reference: later messages and Clear() change what it shows.
    const std::vector<Entry>& Entries() const { return _entries; }
    int Count(std::string_view message) const;
    int CountContaining(std::string_view fragment) const;
    int CountLevel(engine::Log::Level level) const;
    void Clear() { _entries.clear(); }

private:
    int _id;
    std::vector<Entry> _entries;
};

}  // namespace testing_support
