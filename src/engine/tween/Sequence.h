#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, intervals and callbacks played one after another (or, with Insert, at
// given times). Tweens appended to a sequence are driven by it and no longer run on their own.
class Sequence final : public Tween {
public:
    Sequence() : Tween(0) { SetEase(Ease::Linear); }

    Sequence& Append(Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    // Plays `tween` together with the last appended item.
    Sequence& Join(Tween& tween);
    Sequence& Insert(float at, Tween& tween);

protected:
    void Goto(float position, bool completing) override;

private:
    struct Item {
        float at = 0;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool done = false;
    };
    void Recalculate();

    std::vector<Item> _items;
    float _end = 0;
    float _lastStart = 0;
};

}  // namespace engine
