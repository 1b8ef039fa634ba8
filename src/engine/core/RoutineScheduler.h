#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// Runs the routines of the loaded worlds. Routines resume in the order they were started.
// A routine never resumes in the frame step in which it suspended: NextFrame and the timed waits
// resume in a later frame; EndOfFrame resumes at the end of the current frame when it suspended
// earlier in that frame.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    // Frame phase 6: routines waiting for the next frame, for seconds or for a condition.
    void RunFrameStep();
    // Frame phase 11.
    void RunEndOfFrame();
    void Clear();

private:
    struct Entry {
        RoutineId id = 0;
        Handle owner;
        Routine::Handle coroutine;
        std::int64_t stamp = 0;  // frame * kPhases + phase at suspension
        bool stopped = false;
    };
    static constexpr std::int64_t kPhases = 16;
    static constexpr std::int64_t kFramePhase = 6;
    static constexpr std::int64_t kEndPhase = 11;

    // Resumes the routine at `index` one step; returns false when it has finished or was
    // stopped. Entries are only removed outside passes, so indices hold during a pass.
    bool Step(std::size_t index, std::int64_t phase);
    void Compact();
    std::int64_t Stamp(std::int64_t phase) const;

    std::vector<Entry> _entries;
    RoutineId _nextId = 1;
    RoutineId _running = 0;
    int _passDepth = 0;
};

}  // namespace engine
