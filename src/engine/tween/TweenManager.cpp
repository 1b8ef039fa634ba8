/*
 * Owns the running tweens, advances them each frame and indexes them by target. A killed or
 * finished tween is only flagged at first; the sweep at the end of Update removes it from both the
 * list and the index. That delay keeps positions stable while callbacks add or kill tweens.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

Tween& TweenManager::Add(std::shared_ptr<Tween> tween) {
    Tween& ref = *tween;
    ref._manager = this;
    // Serials grow with each added tween and give the per-target lists their order.
    ref._serial = ++_added;
    if (ref._targetKey != nullptr) Index(tween, ref._targetKey);
    _tweens.push_back(std::move(tween));
    return ref;
}

void TweenManager::Index(const std::shared_ptr<Tween>& tween, const void* key) {
    auto& list = _byTarget[key];
    // Inserts by serial rather than at the back, so a retargeted tween takes its place by age:
    // serial 2 joining a list of 1 and 4 lands between them.
    const auto at = std::upper_bound(list.begin(), list.end(), tween->_serial,
                                     [](std::uint64_t serial, const std::shared_ptr<Tween>& t) { return serial < t->_serial; });
    list.insert(at, tween);
}

void TweenManager::Unindex(const Tween& tween, const void* key) {
    const auto it = _byTarget.find(key);
    if (it == _byTarget.end()) return;
    std::erase_if(it->second, [&tween](const std::shared_ptr<Tween>& t) { return t.get() == &tween; });
    // Empty lists are erased so that old targets do not pile up in the map.
    if (it->second.empty()) _byTarget.erase(it);
}

void TweenManager::Retarget(Tween& tween, const void* key) {
    if (tween._targetKey != nullptr) Unindex(tween, tween._targetKey);
    if (key != nullptr) Index(tween.shared_from_this(), key);
}

void TweenManager::Update(float scaledDeltaTime, float realDeltaTime) {
    _updating = true;
    // Fixed before the loop so that tweens added by callbacks wait for the next pass. Access goes
    // by index because such an addition may reallocate the vector.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The vector keeps the tween alive until after the pass, even if a callback kills it.
        Tween* tween = _tweens[i].get();
        if (tween->IsNested() || !tween->IsAlive()) continue;
        tween->Advance(tween->IsRealTime() ? realDeltaTime : scaledDeltaTime);
    }
    _updating = false;
    std::erase_if(_tweens, [this](const std::shared_ptr<Tween>& t) {
        if (!t->IsNested() && t->IsAlive()) return false;
        if (t->_targetKey != nullptr) Unindex(*t, t->_targetKey);
        // Someone may still hold the tween, such as its sequence; without a manager, a later
        // target change leaves the index alone.
        t->_manager = nullptr;
        return true;
    });
}

int TweenManager::KillById(const std::string& id, bool complete) {
    int killed = 0;
    // The size is read again each round, so tweens with this id started by a completion are killed
    // too.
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
    // Looked up again after every kill: a completion may start tweens of the same target (killed
    // too, as they come later) or end them all.
    for (std::size_t i = 0;; ++i) {
        const auto it = _byTarget.find(target);
        if (it == _byTarget.end() || i >= it->second.size()) break;
        // Held while it is killed: its completion may start tweens and move the list.
        std::shared_ptr<Tween> tween = it->second[i];
        if (tween->IsNested() || !tween->IsAlive()) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll() {
    for (auto& tween : _tweens) tween->Kill(false);
    // During an update the containers must stay intact for the running loop, so the tweens are
    // only flagged and the sweep clears them. Killing without completion runs no callbacks, so the
    // loop above is not disturbed.
    if (!_updating) {
        for (auto& tween : _tweens) tween->_manager = nullptr;
        _tweens.clear();
        _byTarget.clear();
    }
}

bool TweenManager::IsTweening(const void* target) const {
    const auto it = _byTarget.find(target);
    if (it == _byTarget.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const std::shared_ptr<Tween>& t) { return !t->IsNested() && t->IsAlive(); });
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
