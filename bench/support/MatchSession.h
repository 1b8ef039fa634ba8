#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/DemoPilot.h"
#include "app/TemporaryDirectory.h"

namespace fidgo_app {
class GameHost;
class MatchRunner;
}  // namespace fidgo_app

namespace fidgo_bench {

// One match of a chosen level, played headless by the demo pilot on a throw-away profile: what
// `fidgo --headless --demo --level L --seed S` does, frame by frame under the caller's control.
class MatchSession {
public:
    MatchSession(const std::filesystem::path& dataDirectory, std::uint64_t seed, int level);
    ~MatchSession();
    MatchSession(const MatchSession&) = delete;
    MatchSession& operator=(const MatchSession&) = delete;

    // False when the game could not start (its data could not be read; the log says why).
    bool IsLaunched() const { return _runner != nullptr; }
    fidgo_app::GameHost& Host() { return *_host; }

    // One frame of the game, then the runner's turn (it presses Play, and reports the end).
    void Frame() {
        FrameOnly();
        AfterFrame();
    }
    // The two halves of Frame, for timing the game's frame alone.
    void FrameOnly();
    void AfterFrame();

    // Runs frames until play has lasted `seconds` of game time; false if the match ends first or
    // does not start within `maxFrames`.
    bool PlayFor(double seconds, long maxFrames);
    // Runs frames until the match is decided; false if that takes more than `maxFrames`.
    bool PlayToEnd(long maxFrames);

    bool IsPlaying() const;
    // Game seconds since play began; 0 before.
    double PlaySeconds() const;
    bool IsFinished() const { return !_report.empty(); }
    // The runner's report of the decided match (one JSON object), else empty.
    const std::string& Report() const { return _report; }

private:
    fidgo_app::TemporaryDirectory _profile{"fidgo-bench"};
    std::filesystem::path _previousStorage;
    std::unique_ptr<fidgo_app::GameHost> _host;
    fidgo_app::DemoPilot _pilot;
    std::unique_ptr<fidgo_app::MatchRunner> _runner;
    std::optional<double> _playStart;
    std::string _report;
};

}  // namespace fidgo_bench
