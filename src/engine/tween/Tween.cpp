/*
 * Drives a single tween through delay, start, progress and completion. Advance adds frame time and
 * hands the position after the delay to Goto, which eases it and applies the value; Finish then
 * marks the end and calls back. Begin runs once, just before the first Goto.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    _id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    // Goes first to the manager, which needs the old key to find the tween's current list.
    SetTargetKey(target);
    _targetHandle = target ? target->GetHandle() : Handle{};
    return *this;
}

Tween& Tween::SetTargetKey(const void* key) {
    if (_manager != nullptr && key != _targetKey) _manager->Retarget(*this, key);
    _targetKey = key;
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    _realTime = realTime;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return *this;
}

// A tween without a target object counts as alive, so a bare key gives no liveness check.
bool Tween::IsTargetAlive() const { return _targetHandle.IsNull() || ObjectRegistry::IsLive(_targetHandle); }

void Tween::Kill(bool complete) {
    if (!IsAlive()) return;
    if (complete) {
        // A tween killed during its delay still needs its start value before jumping to the end.
        if (!_begun) {
            _begun = true;
            Begin();
        }
        _elapsed = _delay + _duration;
        Goto(_duration, true);
        Finish();
    } else {
        _killed = true;
    }
}

void Tween::Goto(float position, bool /*completing*/) {
    // Zero duration lands straight on the end instead of dividing by zero.
    const float t = _duration > 0 ? std::clamp(position / _duration, 0.0f, 1.0f) : 1.0f;
    Apply(Evaluate(_ease, t));
    if (_onUpdate) _onUpdate();
}

void Tween::Finish() {
    _completed = true;
    // Keep this tween alive while its callback runs, even if the callback kills everything.
    auto self = shared_from_this();
    if (_onComplete) _onComplete();
}

bool Tween::Advance(float dt) {
    if (!IsAlive()) return true;
    if (!IsTargetAlive()) {
        _killed = true;
        return true;
    }
    _elapsed += dt;
    if (_elapsed < _delay) return false;
    if (!_begun) {
        _begun = true;
        Begin();
    }
    const float position = _elapsed - _delay;
    const bool done = position >= _duration;
    Goto(std::min(position, _duration), done);
    // A callback inside Goto may have killed the tween, in which case completion must not run.
    if (_killed) return true;
    if (done && !_completed) Finish();
    return done;
}

}  // namespace engine
