/*
 * Plays items on a shared timeline by turning the sequence's position into a local position for
 * each child tween. Adding items moves the end of the timeline, which becomes the sequence's
 * duration. Items are visited in the order they were added, not sorted by time, and each runs to
 * its end once.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine {

Sequence& Sequence::Append(Tween& tween) {
    _lastStart = _end;
    return Insert(_end, tween);
}

// A later Join starts after the gap: a 0.5 s tween and a 0.2 s interval put it at 0.7.
Sequence& Sequence::AppendInterval(float seconds) {
    _end += std::max(0.0f, seconds);
    _lastStart = _end;
    Recalculate();
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    _items.push_back(Item{_end, nullptr, std::move(callback), false});
    return *this;
}

Sequence& Sequence::Join(Tween& tween) { return Insert(_lastStart, tween); }

Sequence& Sequence::Insert(float at, Tween& tween) {
    // Nested tweens are skipped and then dropped by the manager; the item's shared pointer keeps
    // them alive.
    tween._nested = true;
    _items.push_back(Item{at, tween.shared_from_this(), nullptr, false});
    _end = std::max(_end, at + tween._delay + tween._duration);
    Recalculate();
    return *this;
}

void Sequence::Recalculate() { _duration = _end; }

void Sequence::Goto(float position, bool completing) {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (!IsAlive()) return;  // a callback killed the sequence
        Item& item = _items[i];
        if (item.done) continue;
        if (position < item.at && !completing) continue;
        if (item.callback) {
            // Marked before the call so that it cannot run twice, and copied below because the
            // callback may add items and move the list.
            item.done = true;
            auto callback = item.callback;
            callback();
            continue;
        }
        Tween& tween = *item.tween;
        if (!tween.IsAlive()) {
            item.done = true;
            continue;
        }
        const float local = std::max(0.0f, position - item.at);
        const float total = tween._delay + tween._duration;
        if (local < tween._delay && !completing) continue;
        if (!tween._begun) {
            tween._begun = true;
            tween.Begin();
        }
        const bool done = completing || local >= total;
        tween._elapsed = std::min(local, total);
        tween.Goto(std::min(local - tween._delay, tween._duration), done);
        if (done) {
            item.done = true;
            tween.Finish();
        }
    }
    if (_onUpdate) _onUpdate();
}

}  // namespace engine
