#pragma once

#include <cstdint>

namespace engine {

// Identity of an engine object: a slot and the generation of its occupant. A handle outlives its
// object safely; it simply stops resolving once the slot is freed or reused.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

}  // namespace engine
