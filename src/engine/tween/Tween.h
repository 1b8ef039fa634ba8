#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class TweenManager;

// One running animation, owned by the TweenManager. Configure it right after creation:
//   Tweens::Scale(transform, {2, 2, 2}, 0.5f).SetEase(Ease::Linear).SetId("grow").OnComplete(...);
// The start value is read when the tween first runs (after its delay). A tween whose target
// object has been destroyed ends silently.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetId(std::string id);
    // The object the tween animates; killing by target and the liveness check use it.
    Tween& SetTarget(const Object* target);
    Tween& SetTargetKey(const void* key);
    // True: runs on real time, unaffected by the time scale.
    Tween& SetUpdate(bool realTime);
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    const std::string& Id() const { return _id; }
    const void* TargetKey() const { return _targetKey; }
    float Duration() const { return _duration; }
    Ease GetEase() const { return _ease; }
    bool IsRealTime() const { return _realTime; }
    bool IsAlive() const { return !_killed && !_completed; }
    bool IsComplete() const { return _completed; }
    bool IsNested() const { return _nested; }
    float Elapsed() const { return _elapsed; }

    // Stops the tween; with `complete`, it first jumps to its end and runs its completion.
    void Kill(bool complete = false);

protected:
    explicit Tween(float duration) : _duration(duration) {}

    // Reads the start value.
    virtual void Begin() {}
    // Puts the animated value at eased progress `eased` (0..1 for most curves).
    virtual void Apply(float /*eased*/) {}
    // Sequences override this to drive their children on their own timeline.
    virtual void Goto(float position, bool completing);

    void Finish();

private:
    friend class TweenManager;
    friend class Sequence;

    // Advances by `dt`; returns true when the tween has finished (completed or killed).
    bool Advance(float dt);
    bool IsTargetAlive() const;

    float _duration = 0;
    float _delay = 0;
    float _elapsed = 0;
    Ease _ease = DEFAULT_EASE;
    std::string _id;
    const void* _targetKey = nullptr;
    Handle _targetHandle;
    // The manager running the tween, told when the target changes; the order it was added in.
    TweenManager* _manager = nullptr;
    std::uint64_t _serial = 0;
    bool _realTime = false;
    bool _begun = false;
    bool _completed = false;
    bool _killed = false;
    bool _nested = false;
    std::function<void()> _onComplete;
    std::function<void()> _onUpdate;
};

// A tween of one value through a getter and a setter.
template <class T, class Lerp>
class ValueTween final : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration, Lerp lerp)
        : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(end), _lerp(lerp) {}

protected:
    void Begin() override { _start = _getter(); }
    void Apply(float eased) override { _setter(_lerp(_start, _end, eased)); }

private:
    std::function<T()> _getter;
    std::function<void(const T&)> _setter;
    T _start{};
    T _end;
    Lerp _lerp;
};

}  // namespace engine
