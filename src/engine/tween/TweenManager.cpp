#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

Tween& TweenManager::Add(std::shared_ptr<Tween> tween) {
    Tween& ref = *tween;
    _tweens.push_back(std::move(tween));
    return ref;
}

void TweenManager::Update(float scaledDeltaTime, float realDeltaTime) {
    _updating = true;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The vector keeps the tween alive until after the pass, even if a callback kills it.
        Tween* tween = _tweens[i].get();
        if (tween->IsNested() || !tween->IsAlive()) continue;
        tween->Advance(tween->IsRealTime() ? realDeltaTime : scaledDeltaTime);
    }
    _updating = false;
    std::erase_if(_tweens, [](const std::shared_ptr<Tween>& t) { return t->IsNested() || !t->IsAlive(); });
}

int TweenManager::KillById(const std::string& id, bool complete) {
    int killed = 0;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        std::shared_ptr<Tween> tween = _tweens[i];
        if (tween->IsNested() || !tween->IsAlive() || tween->Id() != id) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillByTarget(const void* target, bool complete) {
    if (target == nullptr) return 0;
    int killed = 0;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        const Tween& candidate = *_tweens[i];
        if (candidate.IsNested() || !candidate.IsAlive() || candidate.TargetKey() != target) continue;
        // Held while it is killed: its completion may start tweens and move the list.
        std::shared_ptr<Tween> tween = _tweens[i];
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll() {
    for (auto& tween : _tweens) tween->Kill(false);
    if (!_updating) _tweens.clear();
}

bool TweenManager::IsTweening(const void* target) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [target](const std::shared_ptr<Tween>& t) {
        return !t->IsNested() && t->IsAlive() && t->TargetKey() == target;
    });
}

int TweenManager::CountById(const std::string& id) const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [&id](const std::shared_ptr<Tween>& t) {
        return !t->IsNested() && t->IsAlive() && t->Id() == id;
    }));
}

std::size_t TweenManager::Count() const {
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const std::shared_ptr<Tween>& t) {
        return !t->IsNested() && t->IsAlive();
    }));
}

}  // namespace engine
