/*
 * Owns the started coroutines and resumes those that are due in two passes per frame. Step resumes
 * one routine and stamps its entry with the frame and phase, which the passes compare to avoid
 * resuming it too early. Stopping only marks an entry; Compact removes marked entries and destroys
 * their coroutines once no pass is active, so indices stay valid while routines start or stop
 * others.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { Clear(); }

// Orders suspensions by frame, then phase: frame 10, phase 6 gives 166, and dividing by 16 gives
// the frame back.
std::int64_t RoutineScheduler::Stamp(std::int64_t phase) const { return Time::FrameCount() * kPhases + phase; }

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle coroutine = routine.Release();
    // An empty routine gets 0, which is never a real id because _nextId starts at 1.
    if (!coroutine) return 0;
    const RoutineId id = _nextId++;
    Entry entry{id, owner.GetHandle(), coroutine, 0, false};
    // The first step runs now. The entry is stored first so that the routine can stop itself.
    _entries.push_back(entry);
    ++_passDepth;
    // Stamped one phase before the frame step: a first step in frame 10 gives 165, so that frame's
    // RunFrameStep skips it but its RunEndOfFrame may still resume it.
    const bool alive = Step(_entries.size() - 1, kFramePhase - 1);
    --_passDepth;
    if (!alive) Compact();
    return id;
}

bool RoutineScheduler::Step(std::size_t index, std::int64_t phase) {
    const RoutineId id = _entries[index].id;
    Routine::Handle coroutine = _entries[index].coroutine;
    // Clears the old wait, so a suspension that sets none reads as None and resumes in the next
    // frame.
    coroutine.promise().wait = {};
    // Saved because a routine can start another one, which nests a Step inside this one.
    const RoutineId previous = _running;
    _running = id;
    coroutine.resume();
    _running = previous;
    // The vector may have grown while the routine ran; the index still names this entry.
    Entry& entry = _entries[index];
    if (entry.stopped || coroutine.done()) {
        entry.stopped = true;
        return false;
    }
    entry.stamp = Stamp(phase);
    return true;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& entry : _entries) {
        if (entry.id == id) entry.stopped = true;
    }
    // During a pass the entry stays in place, and the Compact after the outermost pass removes it.
    if (_passDepth == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    const Handle handle = owner.GetHandle();
    bool any = false;
    for (auto& entry : _entries) {
        if (entry.owner == handle && !entry.stopped) {
            entry.stopped = true;
            any = true;
        }
    }
    if (any && _passDepth == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id && !e.stopped; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::RunFrameStep() {
    ++_passDepth;
    const std::int64_t thisFrame = Time::FrameCount();
    // Routines started during the pass lie beyond this count; Start has already run their first
    // step.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        if (entry.stopped) continue;
        // A routine whose owner was destroyed is never resumed, only marked for removal.
        if (!ObjectRegistry::IsLive(entry.owner)) {
            entry.stopped = true;
            continue;
        }
        if (entry.stamp / kPhases >= thisFrame) continue;
        const RoutineWait& wait = entry.coroutine.promise().wait;
        bool due = false;
        switch (wait.kind) {
            case RoutineWait::Kind::NextFrame:
            case RoutineWait::Kind::None: due = true; break;
            // The small tolerance lets a clock sum that rounds just below the due time still count
            // as due.
            case RoutineWait::Kind::ScaledSeconds: due = Time::TimeAsDouble() >= wait.until - 1e-9; break;
            case RoutineWait::Kind::RealSeconds: due = Time::RealtimeAsDouble() >= wait.until - 1e-9; break;
            case RoutineWait::Kind::Until: due = !wait.condition || wait.condition(); break;
            case RoutineWait::Kind::EndOfFrame: due = false; break;
        }
        // Passes the index because the condition may have started a routine and moved the vector's
        // storage.
        if (due) Step(i, kFramePhase);
    }
    --_passDepth;
    Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    ++_passDepth;
    const std::int64_t phaseStamp = Stamp(kEndPhase);
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        if (entry.stopped) continue;
        if (!ObjectRegistry::IsLive(entry.owner)) {
            entry.stopped = true;
            continue;
        }
        if (entry.coroutine.promise().wait.kind != RoutineWait::Kind::EndOfFrame) continue;
        // In frame 10 the limit is 171: a routine suspended in the frame step has 166 and resumes,
        // one already resumed in this phase has 171 and waits for the next frame.
        if (entry.stamp >= phaseStamp) continue;
        Step(i, kEndPhase);
    }
    --_passDepth;
    Compact();
}

void RoutineScheduler::Compact() {
    if (_passDepth > 0) return;
    // Destroying a coroutine frame runs destructors of its locals; collect first, then destroy,
    // so that nothing re-enters the vector while it is being edited.
    std::vector<Routine::Handle> finished;
    for (auto& entry : _entries) {
        if (entry.stopped && entry.id != _running) finished.push_back(entry.coroutine);
    }
    if (finished.empty()) return;
    std::erase_if(_entries, [this](const Entry& e) { return e.stopped && e.id != _running; });
    for (auto coroutine : finished) coroutine.destroy();
}

void RoutineScheduler::Clear() {
    for (auto& entry : _entries) entry.stopped = true;
    Compact();
}

}  // namespace engine
