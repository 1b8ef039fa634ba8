#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/ColliderProxy.h"

namespace engine {
namespace {

bool Receives(const GameObject& object) { return object.IsActiveInHierarchy() && !object.IsDestroyPending(); }

// Whether the object receives contacts and has a component that may take the hook's callback.
bool Wants(const GameObject& object, unsigned hook) { return Receives(object) && object.MayHandleContact(hook); }

}  // namespace

unsigned ContactTracker::HookOf(bool trigger, Phase phase) {
    static constexpr unsigned TRIGGER_HOOKS[3] = {Component::HOOK_TRIGGER_ENTER, Component::HOOK_TRIGGER_STAY,
                                                  Component::HOOK_TRIGGER_EXIT};
    static constexpr unsigned COLLISION_HOOKS[3] = {Component::HOOK_COLLISION_ENTER, Component::HOOK_COLLISION_STAY,
                                                    Component::HOOK_COLLISION_EXIT};
    return (trigger ? TRIGGER_HOOKS : COLLISION_HOOKS)[static_cast<int>(phase)];
}

ContactTracker::Keyed ContactTracker::KeyOf(std::uint32_t slot) const {
    const Pair& pair = _slots[slot];
    return {pair.a.id, pair.b.id, slot};
}

std::uint32_t ContactTracker::NewSlot() {
    if (!_free.empty()) {
        const std::uint32_t slot = _free.back();
        _free.pop_back();
        return slot;
    }
    _slots.emplace_back();
    return static_cast<std::uint32_t>(_slots.size() - 1);
}

void ContactTracker::Unlink(std::uint32_t slot) {
    Pair& pair = _slots[slot];
    assert(pair.live);
    pair.live = false;
    UnlinkSides(pair, slot);
    // Live pairs have keys of their own.
    const auto at = std::lower_bound(_order.begin(), _order.end(), KeyOf(slot));
    assert(at != _order.end() && at->slot == slot);
    _order.erase(at);
}

void ContactTracker::UnlinkSides(const Pair& pair, std::uint32_t slot) {
    std::erase(pair.a.proxy->contactLinks, ColliderProxy::ContactLink{pair.b.proxy, slot, pair.trigger});
    std::erase(pair.b.proxy->contactLinks, ColliderProxy::ContactLink{pair.a.proxy, slot, pair.trigger});
}

void ContactTracker::Free(std::uint32_t slot) {
    Pair& pair = _slots[slot];
    pair.a = pair.b = Side{};
    pair.points.clear();
    _free.push_back(slot);
}

void ContactTracker::Begin() { ++_step; }

void ContactTracker::Refresh(Side& side, ColliderProxy& proxy) {
    if (side.proxy != &proxy) {
        side.proxy = &proxy;
        side.id = proxy.id;
        side.collider = proxy.collider;
    }
    if (side.body != proxy.body) {
        side.body = proxy.body;
        side.rigidbody = proxy.body != nullptr ? proxy.body->rigidbody : nullptr;
    }
    side.velocity = proxy.body != nullptr ? proxy.body->stepVelocity : glm::vec3(0.0f);
}

std::vector<Collision::ContactPoint>& ContactTracker::Report(ColliderProxy& first, ColliderProxy& second, bool trigger) {
    assert(first.id < second.id);
    // The shorter list: a bubble's has a pair or two, a sensor's some more.
    const bool fromFirst = first.contactLinks.size() <= second.contactLinks.size();
    const ColliderProxy& near = fromFirst ? first : second;
    const ColliderProxy* far = fromFirst ? &second : &first;
    for (const ColliderProxy::ContactLink& link : near.contactLinks) {
        if (link.other != far || link.trigger != trigger) continue;
        Pair& pair = _slots[link.slot];
        if (pair.seen != _step) {
            pair.seen = _step;
            pair.points.clear();
            // Only solid contacts tell of bodies and velocities.
            if (!trigger) {
                Refresh(pair.a, first);
                Refresh(pair.b, second);
            }
        }
        return pair.points;
    }
    return Open(first, second, trigger).points;
}

ContactTracker::Pair& ContactTracker::Open(ColliderProxy& first, ColliderProxy& second, bool trigger) {
    const std::uint32_t slot = NewSlot();
    Pair& pair = _slots[slot];
    Refresh(pair.a, first);
    Refresh(pair.b, second);
    pair.trigger = trigger;
    pair.live = true;
    pair.toldA = pair.toldB = false;
    pair.seen = _step;
    pair.points.clear();
    first.contactLinks.push_back({&second, slot, trigger});
    second.contactLinks.push_back({&first, slot, trigger});
    _added.push_back(KeyOf(slot));
    return pair;
}

void ContactTracker::End() {
    _events.clear();
    _exited.clear();
    // With new pairs the order is merged anyway; without, it stays unless a pair ended.
    bool changed = !_added.empty();
    for (std::size_t i = 0; !changed && i < _order.size(); ++i) changed = _slots[_order[i].slot].seen != _step;
    if (!changed) {
        for (const Keyed& key : _order) _events.push_back({Phase::Stay, key.slot});
    } else {
        // Old and new pairs merged in key order; of a key both had, the old pair goes first (a
        // collider that turned into a trigger or back ends its old kind of contact first).
        std::sort(_added.begin(), _added.end());
        _merged.clear();
        _merged.reserve(_order.size() + _added.size());
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < _order.size() || j < _added.size()) {
            if (j == _added.size() || (i < _order.size() && !(_added[j] < _order[i]))) {
                const Keyed& key = _order[i++];
                const std::uint32_t slot = key.slot;
                Pair& pair = _slots[slot];
                if (pair.seen == _step) {
                    _merged.push_back(key);
                    _events.push_back({Phase::Stay, slot});
                } else {
                    pair.live = false;
                    UnlinkSides(pair, slot);
                    _exited.push_back(slot);
                    _events.push_back({Phase::Exit, slot});
                }
            } else {
                const Keyed& key = _added[j++];
                _merged.push_back(key);
                _events.push_back({Phase::Enter, key.slot});
            }
        }
        _order.swap(_merged);
    }
    _added.clear();

    // Callbacks may end pairs: a pair still live when its turn comes is told, an ended one not.
    // Ended pairs keep their slots until every event went out, so no slot changes hands here.
    std::vector<Event> events;
    events.swap(_events);
    std::vector<std::uint32_t> exited;
    exited.swap(_exited);
    for (const Event& event : events) {
        const Pair& pair = _slots[event.slot];
        if (event.phase == Phase::Exit) {
            SendExit(pair, true, true);
        } else if (pair.live && event.phase == Phase::Enter) {
            SendEnter(event.slot);
        } else if (pair.live) {
            SendStay(_slots[event.slot]);
        }
    }
    for (const std::uint32_t slot : exited) Free(slot);
    // The scratch goes back for the next step.
    events.clear();
    _events.swap(events);
    exited.clear();
    _exited.swap(exited);
}


bool ContactTracker::TriggerSideIsB(const Pair& pair) {
    // The records outlive the step's events, and keep the colliders' trigger flags as they are.
    return pair.trigger && !pair.a.proxy->trigger && pair.b.proxy->trigger;
}

void ContactTracker::SendEnter(std::uint32_t slot) {
    Pair& pair = _slots[slot];
    const bool bFirst = TriggerSideIsB(pair);
    for (const bool toA : {!bFirst, bFirst}) {
        // The first side's callbacks may have ended the pair. A live pair's records stand for
        // registered colliders, which are there.
        if (!pair.live) return;
        const Side& self = toA ? pair.a : pair.b;
        const Side& other = toA ? pair.b : pair.a;
        bool& told = toA ? pair.toldA : pair.toldB;
        const GameObject& receiver = *self.proxy->gameObject;
        told = Receives(receiver);
        if (told && Wants(receiver, HookOf(pair.trigger, Phase::Enter))) {
            Deliver(*self.proxy->collider, *other.proxy->collider, self, other, pair, toA, Phase::Enter);
        }
    }
}

void ContactTracker::SendStay(Pair& pair) {
    // Most pairs have no side that takes a stay (the relay and the bubble of a pair seldom do).
    // A live pair's records stand for registered colliders, which are there.
    const unsigned hook = HookOf(pair.trigger, Phase::Stay);
    auto wants = [&pair, hook](bool sideA) {
        return (sideA ? pair.toldA : pair.toldB) && Wants(*(sideA ? pair.a : pair.b).proxy->gameObject, hook);
    };
    const bool wantsA = wants(true);
    const bool wantsB = wants(false);
    if (!wantsA && !wantsB) return;
    const bool firstIsA = !TriggerSideIsB(pair);
    auto deliver = [&pair](bool sideA) {
        const Side& self = sideA ? pair.a : pair.b;
        const Side& other = sideA ? pair.b : pair.a;
        Deliver(*self.proxy->collider, *other.proxy->collider, self, other, pair, sideA, Phase::Stay);
    };
    const bool firstWants = firstIsA ? wantsA : wantsB;
    if (firstWants) deliver(firstIsA);
    // The first side's callbacks may have ended the pair, or changed what the other side takes.
    if (!pair.live) return;
    if (firstWants ? wants(!firstIsA) : (firstIsA ? wantsB : wantsA)) deliver(!firstIsA);
}

void ContactTracker::SendExit(const Pair& pair, bool toA, bool toB) {
    const bool bFirst = TriggerSideIsB(pair);
    for (const bool sideA : {!bFirst, bFirst}) {
        if (!(sideA ? (toA && pair.toldA) : (toB && pair.toldB))) continue;
        // An ended pair's colliders may be gone.
        const Side& self = sideA ? pair.a : pair.b;
        const Side& other = sideA ? pair.b : pair.a;
        Collider* me = self.collider.Get();
        Collider* them = other.collider.Get();
        if (me != nullptr && them != nullptr && Wants(*me->GetGameObject(), HookOf(pair.trigger, Phase::Exit))) {
            Deliver(*me, *them, self, other, pair, sideA, Phase::Exit);
        }
    }
}

namespace {

// Calls the components of `receiver` that may take `hook`. Most objects that may listen have one
// component that does (a sensor's checker, a relay): it is called at once. Callbacks may add or
// destroy components: with several, they are called from a snapshot of those that may listen,
// while the object still receives and `other` is there.
template <class Call>
void CallListeners(GameObject& receiver, unsigned hook, const Ref<Collider>& other, Call&& call) {
    Component* only = nullptr;
    std::size_t count = 0;
    for (const auto& component : receiver.Components()) {
        if (!component->MayHandle(hook)) continue;
        only = component.get();
        ++count;
    }
    if (count == 0) return;
    if (count == 1) {
        if (!only->IsDestroyPending()) call(*only);
        return;
    }
    std::vector<Ref<Component>> listeners;
    listeners.reserve(count);
    for (const auto& component : receiver.Components()) {
        if (component->MayHandle(hook)) listeners.emplace_back(component.get());
    }
    const Ref<Collider> otherCollider = other;
    for (const Ref<Component>& listener : listeners) {
        Component* component = listener.Get();
        if (component == nullptr || component->IsDestroyPending()) continue;
        if (!Receives(receiver) || otherCollider.Get() == nullptr) return;
        call(*component);
    }
}

}  // namespace

void ContactTracker::Deliver(Collider& me, Collider& them, const Side& self, const Side& other, const Pair& pair,
                             bool selfIsA, Phase phase) {
    GameObject& receiver = *me.GetGameObject();
    const unsigned hook = HookOf(pair.trigger, phase);
    if (pair.trigger) {
        CallListeners(receiver, hook, other.collider, [&them, phase](Component& component) {
            switch (phase) {
                case Phase::Enter: component.OnTriggerEnter(them); break;
                case Phase::Stay: component.OnTriggerStay(them); break;
                case Phase::Exit: component.OnTriggerExit(them); break;
            }
        });
        return;
    }
    // Callbacks may end pairs, and with them `pair`: what they need is copied first.
    Collision collision;
    collision.collider = &them;
    collision.rigidbody = other.rigidbody.Get();
    collision.gameObject = them.GetGameObject();
    collision.relativeVelocity = other.velocity - self.velocity;
    if (phase != Phase::Exit) {
        collision.contacts.reserve(pair.points.size());
        for (Collision::ContactPoint point : pair.points) {
            if (!selfIsA) point.normal = -point.normal;
            point.thisCollider = &me;
            point.otherCollider = &them;
            collision.contacts.push_back(point);
        }
    }
    CallListeners(receiver, hook, other.collider, [&collision, phase](Component& component) {
        switch (phase) {
            case Phase::Enter: component.OnCollisionEnter(collision); break;
            case Phase::Stay: component.OnCollisionStay(collision); break;
            case Phase::Exit: component.OnCollisionExit(collision); break;
        }
    });
}

template <class SendExits>
void ContactTracker::EndPairs(std::vector<std::uint32_t> ended, SendExits&& sendExits) {
    if (ended.empty()) return;
    std::sort(ended.begin(), ended.end(), [this](std::uint32_t x, std::uint32_t y) { return KeyOf(x) < KeyOf(y); });
    for (const std::uint32_t slot : ended) Unlink(slot);
    // Unlinked pairs keep their slots while their exits go out: callbacks may end other pairs
    // but report none, so no slot changes hands meanwhile.
    for (const std::uint32_t slot : ended) sendExits(_slots[slot]);
    for (const std::uint32_t slot : ended) Free(slot);
}

void ContactTracker::Remove(ColliderProxy& proxy, bool notifyOwnSide) {
    std::vector<std::uint32_t> ended;
    ended.reserve(proxy.contactLinks.size());
    for (const ColliderProxy::ContactLink& link : proxy.contactLinks) ended.push_back(link.slot);
    EndPairs(std::move(ended), [&proxy, notifyOwnSide](const Pair& pair) {
        // The other side first: it is the one that stays.
        const bool selfIsA = pair.a.proxy == &proxy;
        SendExit(pair, !selfIsA, selfIsA);
        if (notifyOwnSide) SendExit(pair, selfIsA, !selfIsA);
    });
}

void ContactTracker::Drop(const std::function<bool(const Collider&)>& leaves) {
    auto leaving = [&](const Side& side) {
        const Collider* collider = side.collider.Get();
        return collider == nullptr || leaves(*collider);
    };
    std::vector<std::uint32_t> ended;
    for (const Keyed& key : _order) {
        if (leaving(_slots[key.slot].a) || leaving(_slots[key.slot].b)) ended.push_back(key.slot);
    }
    EndPairs(std::move(ended), [&](const Pair& pair) { SendExit(pair, !leaving(pair.a), !leaving(pair.b)); });
}

void ContactTracker::Clear() {
    for (const Keyed& key : _order) {
        _slots[key.slot].a.proxy->contactLinks.clear();
        _slots[key.slot].b.proxy->contactLinks.clear();
    }
    _slots.clear();
    _free.clear();
    _order.clear();
    _added.clear();
}

}  // namespace engine
