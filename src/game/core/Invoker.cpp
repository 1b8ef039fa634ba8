#include "game/core/Invoker.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace fidgo {
namespace {

engine::Ref<Invoker>& Held() {
    static engine::Ref<Invoker> held;
    return held;
}

}  // namespace

Invoker* Invoker::Current() { return Held().Get(); }

Invoker* Invoker::Create() {
    Invoker* invoker = engine::GameObject::Create("Invoker")->AddComponent<Invoker>();
    invoker->_lastRealTime = engine::Time::RealtimeAsDouble();
    Held().Reset(invoker);
    return invoker;
}

void Invoker::InvokeDelayed(Invokable func, float delaySeconds) {
    Invoker* invoker = Held().Get();
    if (invoker == nullptr) invoker = Create();
    invoker->Add(std::move(func), delaySeconds, engine::Handle{});
}

void Invoker::InvokeDelayed(const engine::Object* owner, Invokable func, float delaySeconds) {
    assert(owner != nullptr && "an owned call needs its owner");
    Invoker* invoker = Held().Get();
    if (invoker == nullptr) invoker = Create();
    invoker->Add(std::move(func), delaySeconds, owner != nullptr ? owner->GetHandle() : engine::Handle{});
}

void Invoker::Add(Invokable func, float delaySeconds, engine::Handle owner) {
    // In the application's very first frame the game clock still reads 0: the delay then counts
    // from start-up.
    const double due = engine::Time::TimeAsDouble() == 0.0 ? static_cast<double>(delaySeconds)
                                                            : engine::Time::RealtimeAsDouble() + delaySeconds;
    _pending.push_back(Item{std::move(func), due, owner});
}

void Invoker::Update() {
    const double now = engine::Time::RealtimeAsDouble();
    _realDeltaTime = static_cast<float>(now - _lastRealTime);
    _lastRealTime = now;

    for (auto& item : _pending) _active.push_back(std::move(item));
    _pending.clear();

    // Items scheduled by a call land in _pending and wait for the next frame.
    for (std::size_t i = 0; i < _active.size(); ++i) {
        if (_active[i].due > now + 1e-9) continue;
        _executed.push_back(i);
        const Item& item = _active[i];
        if (!item.owner.IsNull() && !engine::ObjectRegistry::IsLive(item.owner)) continue;
        Invokable func = item.func;
        if (func) func();
    }
    for (auto it = _executed.rbegin(); it != _executed.rend(); ++it) _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(*it));
    _executed.clear();
}

}  // namespace fidgo
