/*
 * Hands out slots for objects, taking the most recently freed one first and growing the table when
 * none is free.
 */
#include "engine/core/ObjectRegistry.h"

namespace engine {

Handle ObjectRegistry::Register(Object* object) {
    std::uint32_t index;
    if (!s_freeList.empty()) {
        index = s_freeList.back();
        s_freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s_slots.size());
        s_slots.emplace_back();
    }
    Slot& slot = s_slots[index];
    slot.object = object;
    // A generation that wraps to 0 becomes 1, as 0 marks a null handle.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    ++s_live;
    return Handle{index, slot.generation};
}

void ObjectRegistry::Unregister(Handle handle) {
    if (handle.index == 0 || handle.index >= s_slots.size()) return;
    Slot& slot = s_slots[handle.index];
    // A stale or repeated handle must not free the slot twice.
    if (slot.generation != handle.generation || slot.object == nullptr) return;
    slot.object = nullptr;
    s_freeList.push_back(handle.index);
    --s_live;
}

}  // namespace engine
