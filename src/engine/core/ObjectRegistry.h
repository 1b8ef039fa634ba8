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
    // Inline: every Ref read comes through here.
    static Object* Resolve(Handle handle) {
        if (handle.index == 0 || handle.index >= s_slots.size()) return nullptr;
        const Slot& slot = s_slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    static bool IsLive(Handle handle) { return Resolve(handle) != nullptr; }
    static std::size_t LiveCount() { return s_live; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    static std::vector<Slot> s_slots;
    static std::vector<std::uint32_t> s_freeList;
    static std::size_t s_live;
};

// Slot 0 is never used: a zero handle is null.
inline std::vector<ObjectRegistry::Slot> ObjectRegistry::s_slots(1);
inline std::vector<std::uint32_t> ObjectRegistry::s_freeList;
inline std::size_t ObjectRegistry::s_live = 0;

}  // namespace engine
