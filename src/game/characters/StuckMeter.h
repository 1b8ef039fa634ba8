#pragma once

#include "engine/core/Component.h"
#include "game/characters/ProgressWindow.h"

namespace fidgo {

class Character;

// Measures, for the match reports, how long its character wanted to move while getting nowhere:
// a frame of the Game state counts when the character wants to move and stands less than
// LEAST_PROGRESS from where it was WINDOW_SECONDS earlier. Time outside the Game state is left
// out, and a character that has fallen off is measured no longer.
class StuckMeter : public engine::Component {
public:
    static constexpr float WINDOW_SECONDS = 2.0f;
    static constexpr float LEAST_PROGRESS = 0.25f;

    float StuckSeconds() const { return _stuckSeconds; }
    // The longest run of stuck frames.
    float LongestStretch() const { return _longestStretch; }

protected:
    void Awake() override;
    void Update() override;

private:
    Character* _character = nullptr;
    ProgressWindow _window{WINDOW_SECONDS};
    float _stuckSeconds = 0;
    float _stretch = 0;
    float _longestStretch = 0;
};

}  // namespace fidgo
