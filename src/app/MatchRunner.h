#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Button;
}
namespace fidgo {
class FidgoGame;
}

namespace fidgo_app {

class GameHost;

// Plays whole levels as a player would, by pressing the screens' own buttons through the UI
// input (a press and a release at the button's centre): it accepts the consent on a fresh
// profile, presses Play once a match is set up behind the menu, and when the match is decided
// declines a continue offer, collects a win's reward or restarts after a failure. After every
// match it reports one JSON line. The player's character is left to the autopilot (DemoPilot).
class MatchRunner {
public:
    struct Options {
        std::uint64_t seed = 0;
        // The level to start from, written into the profile before the arena opens; else the
        // profile's own.
        std::optional<int> level;
        int matches = 1;
        // With `level`: every match plays it (a win does not move on to the next level).
        bool sameLevel = false;
    };
    using ReportSink = std::function<void(const std::string& jsonLine)>;

    // Construct before the arena opens (right after GameHost::Launch).
    MatchRunner(GameHost& host, Options options, ReportSink sink);

    // Call after every frame. False once the matches asked for are played.
    bool AfterFrame();
    int MatchesPlayed() const { return _played; }

    // A report line without its wall-clock times (`wall_ms`, `frame_ms`): what the same seed
    // must reproduce.
    static std::string WithoutWallTime(const std::string& jsonLine);

private:
    enum class Phase { WaitingForMatch, Playing };
    void Press(const engine::Button& button);
    void StartMatch(fidgo::FidgoGame& game);
    void FinishMatch(fidgo::FidgoGame& game);

    GameHost& _host;
    Options _options;
    ReportSink _sink;
    Phase _phase = Phase::WaitingForMatch;
    int _played = 0;
    long _startFrame = 0;
    double _startTime = 0;
    std::chrono::steady_clock::time_point _startWall;
    long _startPops = 0;
    long _startOwnerChanges = 0;
    // The match being played, then the one played last: a new match has another handle.
    engine::Ref<fidgo::FidgoGame> _match;
};

}  // namespace fidgo_app
