#pragma once

#include <cstddef>

namespace engine {

// How the process's allocator keeps and gives back memory.
class FreeMemory {
public:
    // A block of at least this size that the heap's free top cannot hold gets pages of its own,
    // returned the moment it is freed.
    static constexpr std::size_t MAPPED_BLOCK_BYTES = 128 * 1024;
    // The most free memory the heap keeps at its top. Small, so that large blocks find no room
    // there and are mapped: a larger top (tried: 1 and 4 MB) takes them in and grows by holes.
    static constexpr std::size_t KEPT_TOP_BYTES = 128 * 1024;

    // Call once at start, before the window opens. By default the allocator raises both limits
    // above to the size of each large block freed (a texture's pixels, a driver buffer): from
    // then on such blocks come from the heap, between small blocks that live longer, and over a
    // long run the heap grows by the holes they leave. Fixed limits keep the large blocks apart.
    static void KeepLargeBlocksApart();
    // Gives the pages the allocator holds free back to the system. A world load frees thousands
    // of small blocks of the old world and allocates the new one among them; without this, the
    // freed pages stay counted against the process and its footprint creeps up match after
    // match.
    static void ReturnToSystem();
};

}  // namespace engine
