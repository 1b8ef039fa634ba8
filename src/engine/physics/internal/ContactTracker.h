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

// The pairs of colliders that touch, step to step, and the events their changes send. Pairs are
// keyed by the colliders' scene ids and kept sorted, so that events go out in the same order on
// every run.
//
// Each side sees a whole story: enter, stays, exit. Enter and stay reach a side only while the
// pair still touches when its turn comes: a callback that disables or destroys a collider ends
// that collider's pairs at once (Remove), so a side may never hear of a pair that ended before
// its turn, and then hears no exit either. An object that is inactive or waiting to be destroyed
// receives nothing.
class ContactTracker {
public:
    struct Side {
        std::uint64_t id = 0;
        Ref<Collider> collider;
        Ref<Rigidbody> rigidbody;
        // The body's velocity before the step; zero for a static collider.
        glm::vec3 velocity{0.0f};
    };
    struct Touch {
        Side a;  // the lower id
        Side b;
        bool trigger = false;
        // Seen from `a`: normals point from b toward a. Empty for triggers.
        std::vector<Collision::ContactPoint> points;
        // Whether each side has been told that the pair began; stays and the exit go only to a
        // side that has.
        bool toldA = false;
        bool toldB = false;
    };

    // Takes the touching pairs found after a step (any order, one entry per pair) and sends the
    // exits, enters and stays, in pair order.
    void Update(std::vector<Touch> touches);
    // The collider with this id has left the scene: its pairs end now with exits to the other
    // sides, and to its own object as well when `notifyOwnSide`.
    void Remove(std::uint64_t id, bool notifyOwnSide);
    // Ends the pairs for which `leaves` holds of either collider, with exits only to the sides
    // for which it does not.
    void Drop(const std::function<bool(const Collider&)>& leaves);
    void Clear() {
        _pairs.clear();
        ++_edits;
    }

    std::size_t PairCount() const { return _pairs.size(); }

private:
    enum class Phase { Enter, Stay, Exit };

    struct Key {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        bool trigger = false;
    };

    static bool Before(const Touch& x, const Touch& y);
    // The trigger's side hears first; `a` does when both or neither are triggers.
    static bool TriggerSideIsB(const Touch& touch);
    Touch* Find(const Key& key);
    // Sends an enter or a stay of the pair `touch` (in _pairs) to both sides.
    void Send(const Key& key, Touch& touch, Phase phase);
    // Sends the exit of an ended pair to the sides that were told of it (and want it).
    static void SendExit(const Touch& touch, bool toA, bool toB);
    static void Deliver(const Side& self, const Side& other, const Touch& touch, bool selfIsA, Phase phase);
    // Whether either side has a component that may take the pair's stay callback.
    static bool MayReceiveStay(const Touch& touch);

    std::vector<Touch> _pairs;
    // Counts the changes to _pairs: while it stands still, a pair's place in it holds.
    std::uint64_t _edits = 0;
};

}  // namespace engine
