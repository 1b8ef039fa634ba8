#pragma once

namespace engine {
class Button;
}

namespace fidgo_app {

// The button a player presses next to go on through the game, found on the screens as they
// stand: the consent's OK, the menu's Play, a continue offer's decline, the win's collect or
// the fail's restart. A button counts only once a player could press it: shown in full, nothing
// over it, interactable.
class MatchFlow {
public:
    enum class StepType { None, Consent, Play, Decline, Collect, Restart };
    struct Step {
        StepType type = StepType::None;
        engine::Button* button = nullptr;
        explicit operator bool() const { return button != nullptr; }
    };

    // The next button, or none while there is none to press (a level being played, a screen
    // still appearing).
    static Step Next();
    // The button could take a press now, at its centre.
    static bool IsPressable(const engine::Button& button);

    // Shorthands of Next() for tests: whether the menu's Play, or a result screen's button, can
    // be pressed, and pressing it as a click would.
    static bool CanPlay();
    static void Play();
    static bool IsDecided();
    static void Continue();
};

}  // namespace fidgo_app
