#pragma once

#include <cstddef>

namespace engine {

// How the process's allocator keeps and gives back memory.
class FreeMemory {
public:
    // A block of at least this size that the heap's free top cannot hold gets pages of its own,
    // returned the moment it is freed.
    static constexpr std::size_t MAPPED_BLOCK_BYTES = 128 * 1024;
    // The most free memory the heap keeps at its top. Every frame the software rasteriser takes
    // and frees about a megabyte of 64 KB blocks for the frame's binned commands: a top smaller
    // than that is cut back and grown again through the frame, a dozen system calls and a few
    // hundred page faults each time. Blocks the top takes in can leave holes when freed; the
    // pages of those holes go back with ReturnNowAndThen.
    static constexpr std::size_t KEPT_TOP_BYTES = 2 * 1024 * 1024;
    // Seconds between two returns of the free pages while the game runs.
    static constexpr double RETURN_SECONDS = 10.0;

    // Call once at start, before the window opens. By default the allocator raises both limits
    // above to the size of each large block freed (a texture's pixels, a driver buffer): from
    // then on such blocks come from the heap, between small blocks that live longer, and over a
    // long run the heap grows by the holes they leave. Fixed limits keep the large blocks apart.
    static void KeepLargeBlocksApart();
    // Gives the allocator's free pages (ReturnHeapPages) and the code pages (ReturnCodePages)
    // back to the system; for a world load, where the frame is long anyway. A world load frees
    // thousands of small blocks of the old world and allocates the new one among them; without
    // this, the freed pages stay counted against the process and its footprint creeps up match
    // after match.
    static void ReturnToSystem();
    // ReturnHeapPages once RETURN_SECONDS have passed on the wall clock since the last return;
    // call once a frame. Between world loads the frames free and allocate among longer-lived
    // blocks, and the free pages between those would otherwise stay with the process. It takes
    // a millisecond or two: the code pages, dearer, go back only at world loads.
    static void ReturnNowAndThen();
    // The allocator's free pages, at the top of its heaps and between the blocks in use.
    static void ReturnHeapPages();
    // Lets go of the pages of code mapped from files (the game's and the libraries'), never
    // written: what runs every frame is read back at once from the system's file cache, at a
    // page fault each, and what ran only while something was built stays out. The software
    // rasteriser's shader compiler is most of it: some 50 MB of code touched while shaders and
    // their variants are built, then idle for the rest of the run (a variant built later reads
    // what it needs again, and goes at the next world load). The pages stay in the system's
    // file cache, shared and clean, until the system needs the room.
    static void ReturnCodePages();
};

}  // namespace engine
