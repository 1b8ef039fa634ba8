#pragma once

namespace fidgo_app {

// What the menu's Play button and the result screens do, for the runs that have no screens to
// press: the headless runner and the window's keyboard.
class MatchFlow {
public:
    // A match is set up behind the menu and waits for Play.
    static bool CanPlay();
    static void Play();
    // The match has ended and its result is decided.
    static bool IsDecided();
    // As the result screens do: a win pays the level's reward and goes on to the next level;
    // anything else restarts the level.
    static void Continue();
};

}  // namespace fidgo_app
