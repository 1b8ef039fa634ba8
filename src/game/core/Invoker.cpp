/*
 * Runs stored functions once their real-time due moment has passed. The static InvokeDelayed calls
 * find or create the held invoker and pass the call to Add, which puts it in _pending. Each Update
 * sorts the pending calls into _waiting, takes out those that are due and runs them in the order
 * they were made.
 */
#include "game/core/Invoker.h"

#include <algorithm>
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
    // Without this start value the first Update would measure its frame from 0 and give a huge
    // RealDeltaTime.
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
    _pending.push_back(Item{std::move(func), due, owner, _nextOrder++});
}

bool Invoker::DueBefore(const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; }

void Invoker::Update() {
    const double now = engine::Time::RealtimeAsDouble();
    _realDeltaTime = static_cast<float>(now - _lastRealTime);
    _lastRealTime = now;

    for (auto& item : _pending) {
        // A call due no earlier than the last one is appended. Otherwise it is placed by search:
        // with 2.0 and 5.0 waiting, one due at 3.0 goes between them. std::move is only a cast, so
        // upper_bound still reads an intact item.
        if (_waiting.empty() || !DueBefore(item, _waiting.back())) {
            _waiting.push_back(std::move(item));
        } else {
            _waiting.insert(std::upper_bound(_waiting.begin(), _waiting.end(), item, DueBefore), std::move(item));
        }
    }
    _pending.clear();

    // Items scheduled by a call land in _pending and wait for the next frame.
    while (!_waiting.empty() && _waiting.front().due <= now + 1e-9) {
        _due.push_back(std::move(_waiting.front()));
        _waiting.pop_front();
    }
    // _waiting is ordered by due time, so the order made must be restored: a first call due at
    // 1.010 runs before a second due at 1.005 when one frame reaches both.
    std::sort(_due.begin(), _due.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    for (Item& item : _due) {
        // Checked just before each call, because an earlier call in this pass may have destroyed
        // the owner.
        if (!item.owner.IsNull() && !engine::ObjectRegistry::IsLive(item.owner)) continue;
        const Invokable func = std::move(item.func);
        if (func) func();
    }
    _due.clear();
}

}  // namespace fidgo
