#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

bool Receives(const GameObject& object) { return object.IsActiveInHierarchy() && !object.IsDestroyPending(); }

}  // namespace

bool ContactTracker::Before(const Touch& x, const Touch& y) {
    return std::tie(x.a.id, x.b.id) < std::tie(y.a.id, y.b.id);
}

void ContactTracker::Update(std::vector<Touch> touches) {
    if (!std::is_sorted(touches.begin(), touches.end(), Before)) std::sort(touches.begin(), touches.end(), Before);
    std::vector<Touch> previous = std::move(_pairs);

    // Enters and stays refer to the new pairs by index (they move into _pairs before any callback
    // runs); exits refer to the old pairs.
    struct Event {
        Phase phase;
        std::size_t index;
    };
    std::vector<Event> events;
    events.reserve(previous.size() + touches.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < previous.size() || j < touches.size()) {
        if (j == touches.size() || (i < previous.size() && Before(previous[i], touches[j]))) {
            events.push_back({Phase::Exit, i++});
        } else if (i == previous.size() || Before(touches[j], previous[i])) {
            events.push_back({Phase::Enter, j++});
        } else if (previous[i].trigger == touches[j].trigger) {
            touches[j].toldA = previous[i].toldA;
            touches[j].toldB = previous[i].toldB;
            events.push_back({Phase::Stay, j++});
            ++i;
        } else {
            // A collider turned into a trigger or back: the old kind of contact ends first.
            events.push_back({Phase::Exit, i++});
            events.push_back({Phase::Enter, j++});
        }
    }
    _pairs = std::move(touches);
    // Callbacks may end pairs (and so edit _pairs): send from a copy of each pair.
    for (const Event& event : events) {
        if (event.phase == Phase::Exit) {
            SendExit(previous[event.index], true, true);
        } else if (event.phase == Phase::Enter || MayReceiveStay(_pairs[event.index])) {
            const Touch touch = _pairs[event.index];
            Send(touch, event.phase);
        }
    }
}

bool ContactTracker::MayReceiveStay(const Touch& touch) {
    const unsigned hook = touch.trigger ? Component::HOOK_TRIGGER_STAY : Component::HOOK_COLLISION_STAY;
    for (const Side* side : {&touch.a, &touch.b}) {
        const Collider* collider = side->collider.Get();
        if (collider == nullptr) continue;
        for (const auto& component : collider->GetGameObject()->Components()) {
            if (component->MayHandle(hook)) return true;
        }
    }
    return false;
}

ContactTracker::Touch* ContactTracker::Find(const Touch& touch) {
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), touch, Before);
    if (it == _pairs.end() || it->a.id != touch.a.id || it->b.id != touch.b.id || it->trigger != touch.trigger) {
        return nullptr;
    }
    return &*it;
}

bool ContactTracker::TriggerSideIsB(const Touch& touch) {
    const Collider* a = touch.a.collider.Get();
    const Collider* b = touch.b.collider.Get();
    return touch.trigger && a != nullptr && b != nullptr && !a->IsTrigger() && b->IsTrigger();
}

void ContactTracker::Send(const Touch& touch, Phase phase) {
    if (!touch.a.collider || !touch.b.collider) return;
    const bool bFirst = TriggerSideIsB(touch);
    for (const bool toA : {!bFirst, bFirst}) {
        // Looked up afresh for each side: the first side's callbacks may have ended the pair.
        Touch* live = Find(touch);
        if (live == nullptr) return;
        bool& told = toA ? live->toldA : live->toldB;
        const Side& self = toA ? touch.a : touch.b;
        if (phase == Phase::Enter) {
            const Collider* collider = self.collider.Get();
            told = collider != nullptr && Receives(*collider->GetGameObject());
        }
        if (told) Deliver(self, toA ? touch.b : touch.a, touch, toA, phase);
    }
}

void ContactTracker::SendExit(const Touch& touch, bool toA, bool toB) {
    const bool bFirst = TriggerSideIsB(touch);
    for (const bool sideA : {!bFirst, bFirst}) {
        if (sideA ? (toA && touch.toldA) : (toB && touch.toldB)) {
            Deliver(sideA ? touch.a : touch.b, sideA ? touch.b : touch.a, touch, sideA, Phase::Exit);
        }
    }
}

void ContactTracker::Deliver(const Side& self, const Side& other, const Touch& touch, bool selfIsA, Phase phase) {
    Collider* me = self.collider.Get();
    Collider* them = other.collider.Get();
    if (me == nullptr || them == nullptr) return;
    GameObject& receiver = *me->GetGameObject();
    if (!Receives(receiver)) return;
    static constexpr unsigned TRIGGER_HOOKS[3] = {Component::HOOK_TRIGGER_ENTER, Component::HOOK_TRIGGER_STAY,
                                                  Component::HOOK_TRIGGER_EXIT};
    static constexpr unsigned COLLISION_HOOKS[3] = {Component::HOOK_COLLISION_ENTER, Component::HOOK_COLLISION_STAY,
                                                    Component::HOOK_COLLISION_EXIT};
    const unsigned hook = (touch.trigger ? TRIGGER_HOOKS : COLLISION_HOOKS)[static_cast<int>(phase)];

    // Callbacks may add or destroy components: go through a snapshot of those that may listen.
    // Most objects (a bubble's trigger) have none, and cost nothing more; a few fit in place.
    constexpr std::size_t IN_PLACE = 8;
    std::array<Ref<Component>, IN_PLACE> few;
    std::vector<Ref<Component>> many;
    std::size_t count = 0;
    for (const auto& component : receiver.Components()) {
        if (!component->MayHandle(hook)) continue;
        if (count < IN_PLACE) {
            few[count] = Ref<Component>(component.get());
        } else {
            if (many.empty()) many.assign(few.begin(), few.end());
            many.emplace_back(component.get());
        }
        ++count;
    }
    if (count == 0) return;
    const Ref<Component>* components = many.empty() ? few.data() : many.data();

    Collision collision;
    if (!touch.trigger) {
        collision.collider = them;
        collision.rigidbody = other.rigidbody.Get();
        collision.gameObject = them->GetGameObject();
        collision.relativeVelocity = other.velocity - self.velocity;
        if (phase != Phase::Exit) {
            collision.contacts.reserve(touch.points.size());
            for (Collision::ContactPoint point : touch.points) {
                if (!selfIsA) point.normal = -point.normal;
                point.thisCollider = me;
                point.otherCollider = them;
                collision.contacts.push_back(point);
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components[i].Get();
        if (component == nullptr || component->IsDestroyPending()) continue;
        if (!Receives(receiver) || other.collider.Get() == nullptr) return;
        if (touch.trigger) {
            switch (phase) {
                case Phase::Enter: component->OnTriggerEnter(*them); break;
                case Phase::Stay: component->OnTriggerStay(*them); break;
                case Phase::Exit: component->OnTriggerExit(*them); break;
            }
        } else {
            switch (phase) {
                case Phase::Enter: component->OnCollisionEnter(collision); break;
                case Phase::Stay: component->OnCollisionStay(collision); break;
                case Phase::Exit: component->OnCollisionExit(collision); break;
            }
        }
    }
}

void ContactTracker::Remove(std::uint64_t id, bool notifyOwnSide) {
    std::vector<Touch> ended;
    std::erase_if(_pairs, [&](Touch& touch) {
        if (touch.a.id != id && touch.b.id != id) return false;
        ended.push_back(std::move(touch));
        return true;
    });
    // The other side first: it is the one that stays.
    for (const Touch& touch : ended) {
        const bool selfIsA = touch.a.id == id;
        SendExit(touch, !selfIsA, selfIsA);
        if (notifyOwnSide) SendExit(touch, selfIsA, !selfIsA);
    }
}

void ContactTracker::Drop(const std::function<bool(const Collider&)>& leaves) {
    auto leaving = [&](const Side& side) {
        const Collider* collider = side.collider.Get();
        return collider == nullptr || leaves(*collider);
    };
    std::vector<Touch> ended;
    std::erase_if(_pairs, [&](Touch& touch) {
        if (!leaving(touch.a) && !leaving(touch.b)) return false;
        ended.push_back(std::move(touch));
        return true;
    });
    for (const Touch& touch : ended) SendExit(touch, !leaving(touch.a), !leaving(touch.b));
}

}  // namespace engine
