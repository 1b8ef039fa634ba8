#pragma once

#include <algorithm>
#include <cassert>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

// A multicast event. Handlers run in subscription order. A dispatch calls the handlers that were
// subscribed when it began; one unsubscribed during the dispatch is not called after that point,
// and one subscribed during it waits for the next dispatch.
//
// A handler added with an owner belongs to that engine object: once the owner is destroyed the
// handler is skipped and dropped, so it may use the owner freely without a guard of its own. A
// one-shot handler is removed just before its first call. A dispatch touches the event only
// before its first handler runs, so a handler may destroy whatever holds the event.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id Add(Handler handler) { return Push(std::move(handler), Handle{}, false); }
    Id Add(const Object* owner, Handler handler) { return Push(std::move(handler), OwnerHandle(owner), false); }
    Id AddOnce(Handler handler) { return Push(std::move(handler), Handle{}, true); }
    Id AddOnce(const Object* owner, Handler handler) { return Push(std::move(handler), OwnerHandle(owner), true); }

    void Remove(Id id) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [id](const auto& entry) { return entry->id == id; });
        if (it == _entries.end()) return;
        (*it)->removed = true;
        _entries.erase(it);
    }

    void Clear() {
        for (auto& entry : _entries) entry->removed = true;
        _entries.clear();
    }

    bool HasHandlers() const {
        return std::any_of(_entries.begin(), _entries.end(), [](const auto& entry) { return entry->IsCallable(); });
    }
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(_entries.begin(), _entries.end(), [](const auto& entry) { return entry->IsCallable(); }));
    }

    void Invoke(Args... args) const {
        Prune();
        if (_entries.empty()) return;
        const auto snapshot = _entries;
        for (const auto& entry : snapshot) {
            if (!entry->IsCallable()) continue;
            if (entry->once) {
                // Its captures go with the call; the entry itself waits for the next sweep.
                entry->removed = true;
                const Handler handler = std::exchange(entry->handler, nullptr);
                handler(args...);
            } else {
                entry->handler(args...);
            }
        }
    }

    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        Id id;
        Handler handler;
        Handle owner;  // null: the handler belongs to no object
        bool once;
        bool removed = false;

        bool IsCallable() const { return !removed && handler && (owner.IsNull() || ObjectRegistry::IsLive(owner)); }
    };

    static Handle OwnerHandle(const Object* owner) {
        assert(owner != nullptr && "an owner-bound handler needs its owner");
        return owner != nullptr ? owner->GetHandle() : Handle{};
    }

    Id Push(Handler handler, Handle owner, bool once) {
        // Dead entries of an event that is rarely dispatched are swept as the list doubles.
        if (_entries.size() >= _pruneAt) {
            Prune();
            _pruneAt = std::max<std::size_t>(MIN_PRUNE_SIZE, _entries.size() * 2);
        }
        auto entry = std::make_shared<Entry>(Entry{_nextId++, std::move(handler), owner, once});
        _entries.push_back(entry);
        return entry->id;
    }

    // Drops the handlers of destroyed owners and the one-shots already called.
    void Prune() const {
        std::erase_if(_entries, [](const auto& entry) {
            if (entry->IsCallable()) return false;
            entry->removed = true;
            return true;
        });
    }

    static constexpr std::size_t MIN_PRUNE_SIZE = 16;

    mutable std::vector<std::shared_ptr<Entry>> _entries;
    std::size_t _pruneAt = MIN_PRUNE_SIZE;
    Id _nextId = 1;
};

}  // namespace engine
