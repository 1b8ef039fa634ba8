/*
 * Runs one match on a temporary profile by pointing the engine's global storage, preferences and
 * log at it, and puts them back on destruction. The constructor launches the host and attaches
 * pilot and runner; each frame then advances the host before the runner. The runner's callback
 * fills _report, and a non-empty report is what marks the match as finished.
 */
#include "support/MatchSession.h"

#include "app/GameHost.h"
#include "app/MatchRunner.h"
#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Preferences.h"
#include "engine/device/Storage.h"
#include "engine/sdk/Logbook.h"
#include "engine/ui/InputAxes.h"
#include "game/core/GameManager.h"

namespace fidgo_bench {

MatchSession::MatchSession(const std::filesystem::path& dataDirectory, std::uint64_t seed, int level)
    : _previousStorage(engine::Storage::Directory()) {
    engine::Assets::SetDataDirectory(dataDirectory);
    engine::Storage::SetDirectory(_profile.Path());
    engine::Preferences::Reload();
    engine::Logbook::SetFile(_profile.Path() / "analytics.jsonl");
    // As the executable: the seed before anything of the game exists.
    engine::Random::Seed(seed);
    _host = std::make_unique<fidgo_app::GameHost>(fidgo_app::GameHost::Options{});
    // A failed launch leaves _runner null, which is what IsLaunched reports.
    if (!_host->Launch()) return;
    _host->Engine().AddSystem(&_pilot);
    fidgo_app::MatchRunner::Options options;
    options.seed = seed;
    options.level = level;
    options.matches = 1;
    _runner = std::make_unique<fidgo_app::MatchRunner>(*_host, options, [this](const std::string& line) { _report = line; });
}

MatchSession::~MatchSession() {
    // The pilot leaves the engine before the engine's teardown reaches its systems.
    _host->Engine().RemoveSystem(&_pilot);
    // The runner refers to the host, so it goes first. Storage is switched back only once the host
    // is gone.
    _runner.reset();
    _host.reset();
    engine::InputAxes::Clear();
    engine::Storage::SetDirectory(_previousStorage);
    engine::Preferences::Reload();
    engine::Logbook::SetFile({});
}

void MatchSession::FrameOnly() { _host->Frame(); }

void MatchSession::AfterFrame() {
    if (_runner) _runner->AfterFrame();
    // Set once, on the first frame found in play, so PlaySeconds leaves out the time before it.
    if (!_playStart && IsPlaying()) _playStart = engine::Time::TimeAsDouble();
}

// The frame limit also covers the frames before play starts. The time is checked before each
// frame, so reaching it on the very last allowed frame still returns false.
bool MatchSession::PlayFor(double seconds, long maxFrames) {
    for (long frame = 0; frame < maxFrames && !IsFinished(); ++frame) {
        if (_playStart && PlaySeconds() >= seconds) return true;
        Frame();
    }
    return false;
}

bool MatchSession::PlayToEnd(long maxFrames) {
    for (long frame = 0; frame < maxFrames && !IsFinished(); ++frame) Frame();
    return IsFinished();
}

bool MatchSession::IsPlaying() const {
    return !IsFinished() && fidgo::GameManager::IsAwake() &&
           fidgo::GameManager::Instance()->CurrentStateGame() == fidgo::StateGameEnum::Game;
}

double MatchSession::PlaySeconds() const { return _playStart ? engine::Time::TimeAsDouble() - *_playStart : 0.0; }

}  // namespace fidgo_bench
