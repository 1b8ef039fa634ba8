#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The components of one kind that are active and enabled, in the order they became so. The
// components add themselves in OnEnable and remove themselves in OnDisable and on destruction, so
// the drawing code walks only what it may draw.
template <class T>
class EnabledList {
public:
    static void Add(T* item) {
        auto& list = List();
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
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
