#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

struct BodyProxy;
struct ColliderProxy;

// The pairs of colliders that touch, step to step, and the events their changes send. Pairs are
// keyed by the colliders' scene ids, and events go out in key order, so that they come in the same
// order on every run.
//
// The pairs are kept from step to step: each step reports the pairs that touch (Begin, Report,
// End); a pair already known is found through its colliders' own lists of pairs and only marked,
// so a step that changes few pairs costs little more than the reports. A pair refers to its
// colliders' scene records, which the scene keeps while a pair holds them: a record that leaves
// ends its pairs first (Remove).
//
// Each side sees a whole story: enter, stays, exit. Enter and stay reach a side only while the
// pair still touches when its turn comes: a callback that disables or destroys a collider ends
// that collider's pairs at once (Remove), so a side may never hear of a pair that ended before
// its turn, and then hears no exit either. An object that is inactive or waiting to be destroyed
// receives nothing.
class ContactTracker {
public:
    ContactTracker() = default;
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;

    // Starts a step's reports.
    void Begin();
    // A pair that touches as the step leaves it; `first` has the lower id. Reported again within
    // the step, it is the same pair. Returns the pair's contact points of this step (empty at its
    // first report), seen from `first`, for the caller to add to; triggers have none.
    std::vector<Collision::ContactPoint>& Report(ColliderProxy& first, ColliderProxy& second, bool trigger);
    // Ends the step: pairs not reported end, and the exits, enters and stays go out in key order.
    void End();

    // The collider of `proxy` leaves the scene: its pairs end now with exits to the other sides,
    // and to its own object as well when `notifyOwnSide`.
    void Remove(ColliderProxy& proxy, bool notifyOwnSide);
    // Ends the pairs for which `leaves` holds of either collider, with exits only to the sides
    // for which it does not.
    void Drop(const std::function<bool(const Collider&)>& leaves);
    // Forgets every pair without a word.
    void Clear();

    std::size_t PairCount() const { return _order.size(); }

private:
    enum class Phase { Enter, Stay, Exit };

    // One side as the last report left it.
    struct Side {
        ColliderProxy* proxy = nullptr;
        std::uint64_t id = 0;
        Ref<Collider> collider;
        Ref<Rigidbody> rigidbody;
        // The body `rigidbody` was taken from; only compared, never followed.
        const BodyProxy* body = nullptr;
        // The body's velocity before the step; zero for a static collider.
        glm::vec3 velocity{0.0f};
    };
    struct Pair {
        Side a;  // the lower id
        Side b;
        bool trigger = false;
        // In the tracker; false once ended (an ended pair waits for its exit, then its slot is free).
        bool live = false;
        // Whether each side has been told that the pair began; stays and the exit go only to a
        // side that has.
        bool toldA = false;
        bool toldB = false;
        // The step that last reported it.
        std::uint64_t seen = 0;
        // Seen from `a`: normals point from b toward a. Empty for triggers.
        std::vector<Collision::ContactPoint> points;
    };
    struct Event {
        Phase phase;
        std::uint32_t slot;
    };
    // A live pair in the order: its key beside its slot, so that ordering reads no pair.
    struct Keyed {
        std::uint64_t a;
        std::uint64_t b;
        std::uint32_t slot;
        bool operator<(const Keyed& other) const { return a != other.a ? a < other.a : b < other.b; }
    };

    // The component hook that takes the phase of a trigger's or a collision's pair.
    static unsigned HookOf(bool trigger, Phase phase);
    Keyed KeyOf(std::uint32_t slot) const;
    std::uint32_t NewSlot();
    // A pair first reported this step.
    Pair& Open(ColliderProxy& first, ColliderProxy& second, bool trigger);
    // Takes a live pair out of the order and its colliders' lists; the slot stays until freed.
    void Unlink(std::uint32_t slot);
    // Takes the pair out of its colliders' lists.
    static void UnlinkSides(const Pair& pair, std::uint32_t slot);
    void Free(std::uint32_t slot);
    // Ends the live pairs of `ended` (any order): they leave at once, then `sendExits(pair)` runs
    // for each in key order.
    template <class SendExits>
    void EndPairs(std::vector<std::uint32_t> ended, SendExits&& sendExits);
    // The trigger's side hears first; `a` does when both or neither are triggers.
    static bool TriggerSideIsB(const Pair& pair);
    // Sends the enter of a new pair to both sides.
    void SendEnter(std::uint32_t slot);
    // Sends the stay of a live pair to the sides that were told of it and may take it.
    static void SendStay(Pair& pair);
    // Sends the exit of an ended pair to the sides that were told of it (and want it).
    static void SendExit(const Pair& pair, bool toA, bool toB);
    // Calls the components of `me`'s object that may take the phase's callback; the caller saw
    // that the object receives contacts and may take it.
    static void Deliver(Collider& me, Collider& them, const Side& self, const Side& other, const Pair& pair, bool selfIsA,
                        Phase phase);
    static void Refresh(Side& side, ColliderProxy& proxy);

    // Pairs live in slots that keep their place while they live; _order lists the live ones by key.
    std::vector<Pair> _slots;
    std::vector<std::uint32_t> _free;
    std::vector<Keyed> _order;
    std::uint64_t _step = 0;
    // Of the current step: pairs reported for the first time.
    std::vector<Keyed> _added;
    // Scratch of End.
    std::vector<Keyed> _merged;
    std::vector<std::uint32_t> _exited;
    std::vector<Event> _events;
};

}  // namespace engine
