#pragma once

namespace engine {

// Gives the pages the allocator holds free back to the system. A world load frees thousands of
// small blocks of the old world and allocates the new one among them; without this, the freed
// pages stay counted against the process and its footprint creeps up match after match.
class FreeMemory {
public:
    static void ReturnToSystem();
};

}  // namespace engine
