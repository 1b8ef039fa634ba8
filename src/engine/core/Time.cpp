/*
 * Passes clock reads and writes through to the current engine's clock. It keeps no state of its
 * own and looks the clock up on every call. While no engine exists, readings fall back to zero or
 * false, the time scale to 1, and the setters do nothing.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {

Engine::Clock* ClockOrNull() { return Engine::Exists() ? &Engine::Current().GetClock() : nullptr; }

}  // namespace

float Time::DeltaTime() {
    auto* clock = ClockOrNull();
    if (!clock) return 0;
    return clock->inFixedStep ? FIXED_DELTA_TIME : clock->deltaTime;
}

float Time::UnscaledDeltaTime() {
    auto* clock = ClockOrNull();
    return clock ? clock->unscaledDeltaTime : 0;
}

// Inside a fixed step this reads the fixed clock, so GameTime and the due times of WaitSeconds
// follow it there too.
double Time::TimeAsDouble() {
    auto* clock = ClockOrNull();
    if (!clock) return 0;
    return clock->inFixedStep ? clock->fixedTime : clock->time;
}

float Time::UnscaledTime() {
    auto* clock = ClockOrNull();
    return clock ? static_cast<float>(clock->unscaledTime) : 0;
}

double Time::RealtimeAsDouble() {
    auto* clock = ClockOrNull();
    return clock ? clock->realtime : 0;
}

std::int64_t Time::FrameCount() {
    auto* clock = ClockOrNull();
    return clock ? clock->frameCount : 0;
}

float Time::TimeScale() {
    auto* clock = ClockOrNull();
    return clock ? clock->EffectiveTimeScale() : 1;
}

void Time::SetTimeScale(float scale) {
    if (auto* clock = ClockOrNull()) clock->timeScale = scale < 0 ? 0 : scale;
}

void Time::SetApplicationPaused(bool paused) {
    if (auto* clock = ClockOrNull()) clock->applicationPaused = paused;
}

bool Time::IsApplicationPaused() {
    auto* clock = ClockOrNull();
    return clock && clock->applicationPaused;
}

// The holders act as a set of names: with two of them holding, releasing one leaves the game held
// by the other. Releasing a name that holds nothing has no effect.
void Time::SetHeld(std::string_view holder, bool held) {
    auto* clock = ClockOrNull();
    if (!clock) return;
    auto& holders = clock->holders;
    const auto it = std::find(holders.begin(), holders.end(), holder);
    if (held && it == holders.end()) holders.emplace_back(holder);
    if (!held && it != holders.end()) holders.erase(it);
}

bool Time::IsHeld() {
    auto* clock = ClockOrNull();
    return clock && !clock->holders.empty();
}

bool Time::InFixedStep() {
    auto* clock = ClockOrNull();
    return clock && clock->inFixedStep;
}

}  // namespace engine
