#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A multicast event. Handlers run in subscription order. A dispatch calls the handlers that were
// subscribed when it began; one unsubscribed during the dispatch is not called after that point,
// and one subscribed during it waits for the next dispatch.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id Add(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{_nextId++, std::move(handler), false});
        _entries.push_back(entry);
        return entry->id;
    }

    void Remove(Id id) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                _entries.erase(it);
                return;
            }
        }
    }

    void Clear() {
        for (auto& entry : _entries) entry->removed = true;
        _entries.clear();
    }

    bool HasHandlers() const { return !_entries.empty(); }
    std::size_t Count() const { return _entries.size(); }

    void Invoke(Args... args) const {
        if (_entries.empty()) return;
        auto snapshot = _entries;
        for (auto& entry : snapshot) {
            if (!entry->removed && entry->handler) entry->handler(args...);
        }
    }

    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        Id id;
        Handler handler;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    Id _nextId = 1;
};

}  // namespace engine
