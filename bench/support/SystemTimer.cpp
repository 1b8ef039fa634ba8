/*
 * Brackets a system with two probes whose callbacks both end in Mark, which ignores the phase not
 * asked for, sets the start at the opening probe and adds the span at the closing one.
 */
#include "support/SystemTimer.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace fidgo_bench {

SystemTimer::SystemTimer(PhaseType phase) : _phase(phase) {}

void SystemTimer::Wrap(engine::Engine& engine, engine::EngineSystem& system) {
    assert(_opening == nullptr && "a timer wraps one system");
    _opening = std::make_unique<Probe>(*this, true, system.Slot());
    _closing = std::make_unique<Probe>(*this, false, system.Slot());
    engine.RemoveSystem(&system);
    engine.AddSystem(_opening.get());
    engine.AddSystem(&system);
    engine.AddSystem(_closing.get());
}

void SystemTimer::Probe::FixedStep(float) { _timer.Mark(PhaseType::FixedStep, _opening); }

void SystemTimer::Probe::Draw() { _timer.Mark(PhaseType::Draw, _opening); }

void SystemTimer::Mark(PhaseType phase, bool opening) {
    if (phase != _phase) return;
    // Read before the closing hook runs, while RunHook moves the start past the opening one: with
    // a hook from 10 to 14 ms and a system done at 20, the hook counts 4 and the system 6.
    const Clock::time_point now = Clock::now();
    if (opening) {
        _start = RunHook(_before, now);
        return;
    }
    _elapsed += now - _start;
    ++_calls;
    RunHook(_after, now);
}

SystemTimer::Clock::time_point SystemTimer::RunHook(const std::function<void()>& work, Clock::time_point from) {
    if (!work) return from;
    work();
    const Clock::time_point done = Clock::now();
    _hookElapsed += done - from;
    return done;
}

}  // namespace fidgo_bench
