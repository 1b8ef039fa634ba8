#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Handle.h"

namespace fidgo_app {

class GameHost;

// Plays whole levels headless through the game's own interfaces, as a player would through the
// screens: once a match is set up it presses Play; when the match is decided it collects the
// reward of a win (the level goes up) and goes on to the next level, or restarts after a
// failure. After every match it reports one JSON line.
class MatchRunner {
public:
    struct Options {
        std::uint64_t seed = 0;
        std::optional<int> level;  // the level to start from; else the profile's
        int matches = 1;
    };
    using ReportSink = std::function<void(const std::string& jsonLine)>;

    MatchRunner(GameHost& host, Options options, ReportSink sink);

    // Call after every frame. False once the matches asked for are played.
    bool AfterFrame();
    int MatchesPlayed() const { return _played; }

    // A report line without its wall-clock times (`wall_ms`, `frame_ms`): what the same seed
    // must reproduce.
    static std::string WithoutWallTime(const std::string& jsonLine);

private:
    enum class Phase { WaitingForMatch, Playing, Ended };
    void StartMatch();
    void FinishMatch();

    GameHost& _host;
    Options _options;
    ReportSink _sink;
    Phase _phase = Phase::WaitingForMatch;
    int _played = 0;
    bool _levelSet = false;
    long _startFrame = 0;
    double _startTime = 0;
    std::chrono::steady_clock::time_point _startWall;
    long _startPops = 0;
    long _startOwnerChanges = 0;
    // The match controller already played or restarted; its slot may be reused by the next one.
    engine::Handle _matchController;
};

}  // namespace fidgo_app
