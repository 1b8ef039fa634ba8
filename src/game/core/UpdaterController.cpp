#include "game/core/UpdaterController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"

namespace fidgo {
namespace {
// Frame times are sums of floats: allow for their rounding so that a steady frame rate ticks
// every third frame rather than every fourth.
constexpr double TIME_TOLERANCE = 1e-6;
}  // namespace

void UpdaterController::AddBehaviour(IUpdatable* behaviour) {
    if (behaviour == nullptr) return;
    auto found = std::find_if(_behaviours.begin(), _behaviours.end(),
                              [behaviour](const Entry& e) { return e.behaviour == behaviour; });
    if (found == _behaviours.end()) _behaviours.push_back(Entry{behaviour, engine::Ref<IUpdatable>(behaviour)});
}

void UpdaterController::RemoveBehaviour(IUpdatable* behaviour) {
    std::erase_if(_behaviours, [behaviour](const Entry& e) { return e.behaviour == behaviour; });
}

void UpdaterController::ClearBehaviours() { _behaviours.clear(); }

void UpdaterController::Update() {
    if (!GameManager::IsAwake() || GameManager::Instance()->CurrentStateGame() != StateGameEnum::Game) return;
    const double now = engine::Time::TimeAsDouble();
    if (now - _lastUpdateTime < 3.0 * engine::Time::DeltaTime() - TIME_TOLERANCE) return;
    // The length is read at every step: an entry appended during the pass is ticked in it.
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        IUpdatable* behaviour = _behaviours[i].alive.Get();
        if (behaviour == nullptr) continue;
        engine::GameObject* object = behaviour->Obj();
        if (object == nullptr || !object->IsActiveSelf()) continue;
        behaviour->OnUpdate();
    }
    _lastUpdateTime = now;
}

}  // namespace fidgo
