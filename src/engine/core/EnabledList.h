#pragma once

#include <algorithm>
#include <cassert>
#include <vector>

namespace engine {

// The components of one kind that are active and enabled, in the order they became so. The
// components add themselves in OnEnable and remove themselves in OnDisable and on destruction, so
// the drawing code walks only what it may draw. A component is enabled once per change (the
// engine delivers OnEnable only when it was not enabled), so an add needs no search of the list.
template <class T>
class EnabledList {
public:
    static void Add(T* item) {
        auto& list = List();
        assert(std::find(list.begin(), list.end(), item) == list.end() && "enabled twice without a disable");
        list.push_back(item);
    }
    static void Remove(T* item) { std::erase(List(), item); }
    static const std::vector<T*>& Items() { return List(); }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
