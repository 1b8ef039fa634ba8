#include "engine/core/ObjectRegistry.h"

#include <cassert>

namespace engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is never used: a zero handle is null
    return slots;
}

std::vector<std::uint32_t>& ObjectRegistry::FreeList() {
    static std::vector<std::uint32_t> freeList;
    return freeList;
}

std::size_t& ObjectRegistry::Live() {
    static std::size_t live = 0;
    return live;
}

Handle ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    std::uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.object = object;
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    ++Live();
    return Handle{index, slot.generation};
}

void ObjectRegistry::Unregister(Handle handle) {
    auto& slots = Slots();
    if (handle.index == 0 || handle.index >= slots.size()) return;
    Slot& slot = slots[handle.index];
    if (slot.generation != handle.generation || slot.object == nullptr) return;
    slot.object = nullptr;
    FreeList().push_back(handle.index);
    --Live();
}

Object* ObjectRegistry::Resolve(Handle handle) {
    auto& slots = Slots();
    if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() { return Live(); }

}  // namespace engine
