#include "game/characters/StuckMeter.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/core/GameManager.h"

namespace fidgo {

void StuckMeter::Awake() { _character = GetComponent<Character>(); }

void StuckMeter::Update() {
    const bool playing = GameManager::IsAwake() && GameManager::Instance()->CurrentStateGame() == StateGameEnum::Game;
    if (_character == nullptr || !playing || _character->Fell()) {
        // A pause leaves a gap that is no part of anyone's progress.
        _window.Clear();
        _stretch = 0;
        return;
    }
    _window.Add(engine::Time::GameTime(), GetTransform()->GetPosition());
    // The window first: a character getting somewhere is the common case, and asking whether it
    // wants to move costs more than measuring.
    if (_window.IsFull() && _window.Progress() < LEAST_PROGRESS && _character->WantsToMove()) {
        const float dt = engine::Time::DeltaTime();
        _stuckSeconds += dt;
        _stretch += dt;
        _longestStretch = std::max(_longestStretch, _stretch);
    } else {
        _stretch = 0;
    }
}

}  // namespace fidgo
