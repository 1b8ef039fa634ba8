/*
 * Builds the waits that routines suspend on and logs exceptions that escape a routine's body.
 * Awaiting a result moves its RoutineWait into the promise, where the scheduler reads it.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // No exception crosses out of a routine: it is reported and the routine ends.
    try {
        // Rethrowing recovers the exception's type, so that its message can be logged.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Errorf("Routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

detail::WaitAwaiter NextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame, 0, {}}}; }

// The due time is fixed at the call, not at the co_await: 0.5 seconds requested at time 10 gives
// 10.5.
detail::WaitAwaiter WaitSeconds(float seconds) {
    return {RoutineWait{RoutineWait::Kind::ScaledSeconds, Time::TimeAsDouble() + seconds, {}}};
}

detail::WaitAwaiter WaitRealSeconds(float seconds) {
    return {RoutineWait{RoutineWait::Kind::RealSeconds, Time::RealtimeAsDouble() + seconds, {}}};
}

detail::WaitAwaiter EndOfFrame() { return {RoutineWait{RoutineWait::Kind::EndOfFrame, 0, {}}}; }

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {RoutineWait{RoutineWait::Kind::Until, 0, std::move(condition)}};
}

}  // namespace engine
