#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Object;

// Process-wide slot table behind every Handle and Ref. Slots are reused with a new generation,
// so a stale handle never resolves to a newer object.
class ObjectRegistry {
public:
    static Handle Register(Object* object);
    static void Unregister(Handle handle);
    static Object* Resolve(Handle handle);
    static bool IsLive(Handle handle) { return Resolve(handle) != nullptr; }
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeList();
    static std::size_t& Live();
};

}  // namespace engine
