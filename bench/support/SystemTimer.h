#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace fidgo_bench {

// Times one engine system in one phase of the frame, without touching the system: two probes
// stand just before and just after it in the engine's system order (the probes take the system's
// slot, and systems of one slot run in the order they were added), and the time between them is
// the system's.
//
// A probe may be given work of its own (recording the scene for a replay). That work is timed
// apart, as HookElapsed, so that it counts neither for the system nor for the rest of the frame.
class SystemTimer {
public:
    using Clock = std::chrono::steady_clock;
    enum class PhaseType { FixedStep, Draw };

    explicit SystemTimer(PhaseType phase);
    SystemTimer(const SystemTimer&) = delete;
    SystemTimer& operator=(const SystemTimer&) = delete;

    // Moves `system` to the end of its slot, between this timer's probes.
    void Wrap(engine::Engine& engine, engine::EngineSystem& system);
    // Work for the probe before the system and for the one after it.
    void SetBefore(std::function<void()> work) { _before = std::move(work); }
    void SetAfter(std::function<void()> work) { _after = std::move(work); }

    Clock::duration Elapsed() const { return _elapsed; }
    Clock::duration HookElapsed() const { return _hookElapsed; }
    long Calls() const { return _calls; }

private:
    class Probe final : public engine::EngineSystem {
    public:
        Probe(SystemTimer& timer, bool opening, SlotType slot) : EngineSystem(slot), _timer(timer), _opening(opening) {}
        void FixedStep(float) override;
        void Draw() override;

    private:
        SystemTimer& _timer;
        bool _opening;
    };

    void Mark(PhaseType phase, bool opening);
    // Runs `work`, if any, and returns when it was done.
    Clock::time_point RunHook(const std::function<void()>& work, Clock::time_point from);

    PhaseType _phase;
    std::unique_ptr<Probe> _opening;
    std::unique_ptr<Probe> _closing;
    std::function<void()> _before;
    std::function<void()> _after;
    Clock::time_point _start;
    Clock::duration _elapsed{};
    Clock::duration _hookElapsed{};
    long _calls = 0;
};

}  // namespace fidgo_bench
