#include "support/SystemTimer.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace fidgo_bench {

SystemTimer::SystemTimer(PhaseType phase) : _phase(phase) {}

SystemTimer::~SystemTimer() {
    // The engine may have gone first.
    if (_engine == nullptr || !engine::Engine::Exists() || &engine::Engine::Current() != _engine) return;
    _engine->RemoveSystem(&_opening);
    _engine->RemoveSystem(&_closing);
}

void SystemTimer::Wrap(engine::Engine& engine, engine::EngineSystem& system) {
    assert(_engine == nullptr && "a timer wraps one system");
    _engine = &engine;
    engine.RemoveSystem(&system);
    engine.AddSystem(&_opening);
    engine.AddSystem(&system);
    engine.AddSystem(&_closing);
}

void SystemTimer::Probe::FixedStep(float) { _timer.Mark(PhaseType::FixedStep, _opening); }

void SystemTimer::Probe::Draw() { _timer.Mark(PhaseType::Draw, _opening); }

void SystemTimer::Mark(PhaseType phase, bool opening) {
    if (phase != _phase) return;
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
