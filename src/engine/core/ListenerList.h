#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

// A list of listeners that refuses duplicates and calls them in registration order. Listeners
// may add or remove listeners while they are being called: a listener removed during a call is
// skipped from then on; one added during it is first called by the next notification.
// Listeners that are engine objects and have been destroyed are skipped.
template <class T>
class ListenerList {
public:
    bool Add(T* listener) {
        if (listener == nullptr || Contains(listener)) return false;
        _entries.push_back(Entry{listener, HandleOf(listener)});
        return true;
    }

    bool Remove(T* listener) {
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [listener](const Entry& e) { return e.listener == listener; });
        if (it == _entries.end()) return false;
        _entries.erase(it);
        return true;
    }

    bool Contains(const T* listener) const {
        return std::any_of(_entries.begin(), _entries.end(),
                           [listener](const Entry& e) { return e.listener == listener; });
    }

    std::size_t Count() const { return _entries.size(); }
    void Clear() { _entries.clear(); }

    template <class F>
    void ForEach(F&& call) const {
        auto snapshot = _entries;
        for (const Entry& entry : snapshot) {
            if (!Contains(entry.listener)) continue;
            if (!entry.handle.IsNull() && !ObjectRegistry::IsLive(entry.handle)) continue;
            call(*entry.listener);
        }
    }

private:
    struct Entry {
        T* listener;
        Handle handle;
    };

    static Handle HandleOf(T* listener) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return listener->GetHandle();
        } else if constexpr (std::is_polymorphic_v<T>) {
            const Object* object = dynamic_cast<const Object*>(listener);
            return object ? object->GetHandle() : Handle{};
        } else {
            return Handle{};
        }
    }

    std::vector<Entry> _entries;
};

}  // namespace engine
