#pragma once

#include "engine/core/Handle.h"

namespace engine {

// Base of everything that lives in a world and can be referred to by Ref<T>: game objects and
// components. Registered on construction, unregistered on destruction.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle GetHandle() const { return _handle; }

private:
    Handle _handle;
};

}  // namespace engine
