/*
 * Counts the users of each filter slot per area mask, so that a slot's mask changes only while
 * nobody holds it; each Acquire therefore needs exactly one Release of the slot it returned.
 */
#include "engine/navigation/detour/CrowdFilterSlots.h"

#include <bit>
#include <cassert>

namespace engine {

int CrowdFilterSlots::Acquire(int areaMask, bool& shared) {
    shared = false;
    int free = -1;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (_users[slot] > 0 && _masks[slot] == areaMask) {
            ++_users[slot];
            return slot;
        }
        if (_users[slot] == 0 && free < 0) free = slot;
    }
    if (free >= 0) {
        _masks[free] = areaMask;
        _users[free] = 1;
        return free;
    }
    shared = true;
    const unsigned wanted = static_cast<unsigned>(areaMask);
    int best = 0;
    int bestScore = -1;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        const unsigned mask = static_cast<unsigned>(_masks[slot]);
        // For wanted areas 0b0111, a slot with 0b0011 is a subset and scores 64 + 2 = 66; one with
        // 0b1111 lets in an unwanted area and scores 3.
        const bool subset = (mask & ~wanted) == 0;
        // Any subset beats any overlap; within each kind, more common areas win.
        const int score = (subset ? 64 : 0) + std::popcount(mask & wanted);
        if (score > bestScore) {
            bestScore = score;
            best = slot;
        }
    }
    ++_users[best];
    return best;
}

void CrowdFilterSlots::Release(int slot) {
    assert(slot >= 0 && slot < SLOT_COUNT && _users[slot] > 0);
    --_users[slot];
}

}  // namespace engine
