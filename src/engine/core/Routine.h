#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

// What a suspended routine waits for; read by the RoutineScheduler after each step.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until };
    Kind kind = Kind::None;
    double until = 0;                 // due time for the two kinds of seconds
    std::function<bool()> condition;  // for Until
};

// A routine: a C++20 coroutine owned by a component and resumed by the engine's frame.
//   Routine Blink() { for (;;) { Toggle(); co_await WaitSeconds(0.5f); } }
// Start it with Component::StartRoutine; its first step runs at once.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    Handle Release() { return std::exchange(_handle, {}); }

private:
    Handle _handle;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame, after Update.
detail::WaitAwaiter NextFrame();
// Resume in the first frame at least `seconds` of scaled game time later (after Update).
detail::WaitAwaiter WaitSeconds(float seconds);
// The same in real time, unaffected by the time scale.
detail::WaitAwaiter WaitRealSeconds(float seconds);
// Resume at the end of the frame, after drawing.
detail::WaitAwaiter EndOfFrame();
// Resume in the first later frame in which `condition` holds (tested after Update).
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace engine
