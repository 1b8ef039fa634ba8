#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Runs every tween once per frame (frame phase 7). Tweens created while the tweens are being
// updated (for example in a completion callback) first run in the next frame.
class TweenManager {
public:
    Tween& Add(std::shared_ptr<Tween> tween);

    void Update(float scaledDeltaTime, float realDeltaTime);

    // Kill without completing (unless `complete`); returns how many were killed.
    int KillById(const std::string& id, bool complete = false);
    int KillByTarget(const void* target, bool complete = false);
    void KillAll();

    bool IsTweening(const void* target) const;
    int CountById(const std::string& id) const;
    std::size_t Count() const;

private:
    friend class Tween;
    // Moves `tween` from its old target's list to `key`'s.
    void Retarget(Tween& tween, const void* key);
    void Index(const std::shared_ptr<Tween>& tween, const void* key);
    void Unindex(const Tween& tween, const void* key);

    std::vector<std::shared_ptr<Tween>> _tweens;
    // The tweens of each target in the order they were added, so a kill by target reads only them.
    std::unordered_map<const void*, std::vector<std::shared_ptr<Tween>>> _byTarget;
    std::uint64_t _added = 0;
    bool _updating = false;
};

}  // namespace engine
