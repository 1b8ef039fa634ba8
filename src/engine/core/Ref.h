#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

// A reference to a world object (or to an interface it implements) that reads as null once the
// object has been destroyed. Keep Refs, never raw pointers, across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) { Reset(pointer); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    T* Get() const { return _pointer != nullptr && ObjectRegistry::IsLive(_handle) ? _pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    Handle GetHandle() const { return _handle; }

    void Reset(T* pointer = nullptr) {
        _pointer = pointer;
        _handle = {};
        if (pointer == nullptr) return;
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = pointer;
        } else {
            object = dynamic_cast<const Object*>(pointer);
        }
        if (object == nullptr) {
            _pointer = nullptr;
        } else {
            _handle = object->GetHandle();
        }
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    Handle _handle;
    T* _pointer = nullptr;
};

}  // namespace engine
