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
        if (!_entries) return;
        const auto found = std::find_if(_entries->begin(), _entries->end(), [id](const auto& entry) { return entry->id == id; });
        if (found == _entries->end()) return;
        (*found)->removed = true;
        const auto index = found - _entries->begin();
        List& entries = Writable();
        entries.erase(entries.begin() + index);
    }

    void Clear() {
        if (!_entries) return;
        for (auto& entry : *_entries) entry->removed = true;
        _entries.reset();
    }

    bool HasHandlers() const {
        return _entries && std::any_of(_entries->begin(), _entries->end(), [](const auto& entry) { return entry->IsCallable(); });
    }
    std::size_t Count() const {
        if (!_entries) return 0;
        return static_cast<std::size_t>(
            std::count_if(_entries->begin(), _entries->end(), [](const auto& entry) { return entry->IsCallable(); }));
    }

    void Invoke(Args... args) const {
        Prune();
        if (!_entries || _entries->empty()) return;
        // The dispatch holds the list as it is now; a change during it copies the list first.
        const std::shared_ptr<const List> snapshot = _entries;
        for (const auto& entry : *snapshot) {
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
    using List = std::vector<std::shared_ptr<Entry>>;

    static Handle OwnerHandle(const Object* owner) {
        assert(owner != nullptr && "an owner-bound handler needs its owner");
        return owner != nullptr ? owner->GetHandle() : Handle{};
    }

    // The list to change: a copy when a dispatch still holds it.
    List& Writable() const {
        if (!_entries) {
            _entries = std::make_shared<List>();
        } else if (_entries.use_count() > 1) {
            _entries = std::make_shared<List>(*_entries);
        }
        return *_entries;
    }

    Id Push(Handler handler, Handle owner, bool once) {
        // Dead entries of an event that is rarely dispatched are swept as the list doubles.
        if (_entries && _entries->size() >= _pruneAt) {
            Prune();
            _pruneAt = std::max<std::size_t>(MIN_PRUNE_SIZE, (_entries ? _entries->size() : 0) * 2);
        }
        auto entry = std::make_shared<Entry>(Entry{_nextId++, std::move(handler), owner, once});
        Writable().push_back(entry);
        return entry->id;
    }

    // Drops the handlers of destroyed owners and the one-shots already called.
    void Prune() const {
        if (!_entries || std::all_of(_entries->begin(), _entries->end(), [](const auto& entry) { return entry->IsCallable(); })) {
            return;
        }
        std::erase_if(Writable(), [](const auto& entry) {
            if (entry->IsCallable()) return false;
            entry->removed = true;
            return true;
        });
    }

    static constexpr std::size_t MIN_PRUNE_SIZE = 16;

    mutable std::shared_ptr<List> _entries;  // null until the first handler
    std::size_t _pruneAt = MIN_PRUNE_SIZE;
    Id _nextId = 1;
};

}  // namespace engine
