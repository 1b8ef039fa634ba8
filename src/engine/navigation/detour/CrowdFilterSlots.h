#pragma once

#include <array>

namespace engine {

// The query-filter slots of one crowd (Detour gives each crowd 16), shared between agents with
// the same area mask: a slot holds one mask while any agent uses it.
class CrowdFilterSlots {
public:
    static constexpr int SLOT_COUNT = 16;

    // The slot for `areaMask`. When all slots hold other masks, the slot whose mask is the
    // widest subset of `areaMask` (the agent stays off the areas it must avoid), else the one
    // sharing most areas; `shared` tells that it happened.
    int Acquire(int areaMask, bool& shared);
    void Release(int slot);
    int MaskOf(int slot) const { return _masks[slot]; }
    // True when the slot was free before the last Acquire gave it out, so its filter needs setting.
    bool IsFresh(int slot) const { return _users[slot] == 1; }

private:
    std::array<int, SLOT_COUNT> _masks{};
    std::array<int, SLOT_COUNT> _users{};
};

}  // namespace engine
