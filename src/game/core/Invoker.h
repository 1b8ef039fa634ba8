#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace fidgo {

// One-shot calls after a delay in real time, unaffected by the game state and the time scale.
// The invoker belongs to the current world: a call still pending when the world is replaced
// never runs.
class Invoker : public engine::Component {
public:
    using Invokable = std::function<void()>;

    static void InvokeDelayed(Invokable func, float delaySeconds);
    // The same, for a call that belongs to `owner`: dropped if the owner is destroyed first.
    static void InvokeDelayed(const engine::Object* owner, Invokable func, float delaySeconds);

    // Real seconds between the invoker's last two frames.
    float RealDeltaTime() const { return _realDeltaTime; }
    static Invoker* Current();

protected:
    void Update() override;

private:
    struct Item {
        Invokable func;
        double due;
        engine::Handle owner;  // null: the call belongs to no object
        std::uint64_t order;   // calls due in the same frame run in the order they were made
    };
    // The waiting order: by due time, then in the order made.
    static bool DueBefore(const Item& a, const Item& b);
    static Invoker* Create();
    void Add(Invokable func, float delaySeconds, engine::Handle owner);

    // Sorted by DueBefore. Calls made with one delay fall due in the order made, so most join
    // at the back.
    std::deque<Item> _waiting;
    std::vector<Item> _pending;
    std::vector<Item> _due;     // scratch of Update
    std::uint64_t _nextOrder = 0;
    double _lastRealTime = 0;
    float _realDeltaTime = 0;
};

}  // namespace fidgo
