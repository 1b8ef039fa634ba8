/*
 * Drives matches from outside, one step per frame, as a two-phase state machine. While waiting,
 * AfterFrame presses whatever MatchFlow offers until it is Play for a match not seen before, and
 * StartMatch then notes the baselines. While playing, it polls the match's outcome, and
 * FinishMatch turns the differences from those baselines into a JSON line for the sink and goes
 * back to waiting.
 */
#include "app/MatchRunner.h"

#include <nlohmann/json.hpp>

#include "app/GameHost.h"
#include "app/MatchFlow.h"
#include "app/ProfileSeed.h"
#include "engine/assets/ConfigReader.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInputSystem.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/characters/StuckMeter.h"
#include "game/match/FidgoGame.h"
#include "game/match/FidgoObject.h"
#include "game/match/LevelController.h"
#include "game/profile/DataManager.h"

namespace fidgo_app {

MatchRunner::MatchRunner(GameHost& host, Options options, ReportSink sink)
    : _host(host), _options(options), _sink(std::move(sink)) {
    // Has to happen before the arena opens, as the level is picked up from the profile.
    if (_options.level) ProfileSeed::SetLevel(*_options.level);
}

// A line that does not parse comes back unchanged instead of throwing. Erasing an absent key is
// harmless, which matters for frame_ms: it is written only when there is a renderer.
std::string MatchRunner::WithoutWallTime(const std::string& jsonLine) {
    auto json = nlohmann::ordered_json::parse(jsonLine, nullptr, false);
    if (json.is_discarded()) return jsonLine;
    json.erase("wall_ms");
    json.erase("frame_ms");
    return json.dump();
}

// The button must sit on a RectTransform under a root canvas, as neither is checked here. Buttons
// from MatchFlow::Next meet this, since IsPressable tests both. Press and release land on the same
// point, which makes them a click.
void MatchRunner::Press(const engine::Button& button) {
    const auto* rect = static_cast<const engine::RectTransform*>(button.GetTransform());
    const glm::vec2 at = rect->GetRootCanvas()->CanvasToScreen(rect->GetWorldRect().Center());
    _host.UIInput().PointerDown(engine::UIInputSystem::MOUSE_POINTER_ID, at);
    _host.UIInput().PointerUp(engine::UIInputSystem::MOUSE_POINTER_ID, at);
}

// Presses at most one button per call, so the screens get a frame to react before the next look.
// With no matches left it returns false without touching anything.
bool MatchRunner::AfterFrame() {
    if (_played >= _options.matches) return false;
    switch (_phase) {
        case Phase::WaitingForMatch: {
            const MatchFlow::Step step = MatchFlow::Next();
            if (!step) break;
            if (step.type != MatchFlow::StepType::Play) {
                Press(*step.button);
                // After the press (a win's reward moves the profile on) and before the next
                // arena is set up.
                if (_options.sameLevel && _options.level) fidgo::DataManager::Instance()->SetIdLevel(*_options.level);
                break;
            }
            fidgo::FidgoGame* game = fidgo::FidgoGame::Existing();
            // The finished match stays in _match, so the same handle here means the next match is
            // not set up yet and Play has to wait. Before the first match _match is empty, and any
            // existing game will do.
            if (game == nullptr || game == _match.Get()) break;
            Press(*step.button);
            StartMatch(*game);
            break;
        }
        case Phase::Playing: {
            fidgo::FidgoGame* game = _match.Get();
            // The match object went away undecided: it is neither reported nor counted, and the
            // runner waits for another one.
            if (game == nullptr) {
                _phase = Phase::WaitingForMatch;
            } else if (game->LastOutcome().decided) {
                FinishMatch(*game);
            }
            break;
        }
    }
    return _played < _options.matches || _phase == Phase::Playing;
}

// The pop and owner-change counters run on across matches, so their present values are kept and
// subtracted at the end: 120 pops now and 150 then are reported as 30. It runs after Play is
// pressed, so whatever the press itself counts stays out. The frame statistics are reset instead
// of subtracted.
void MatchRunner::StartMatch(fidgo::FidgoGame& game) {
    _match.Reset(&game);
    _phase = Phase::Playing;
    _startFrame = static_cast<long>(engine::Time::FrameCount());
    _startTime = engine::Time::TimeAsDouble();
    _startWall = std::chrono::steady_clock::now();
    _startPops = fidgo::FidgoObject::PopCount();
    _startOwnerChanges = fidgo::FidgoObject::OwnerChangeCount();
    if (_host.Render() != nullptr) _host.Render()->Stats().Reset();
}

// The report is an ordered object, so keys appear in the order they are set here and lines of
// different matches line up. Wall-clock values belong only under wall_ms and frame_ms, the keys
// WithoutWallTime removes; a new one elsewhere would make equal seeds give different lines.
void MatchRunner::FinishMatch(fidgo::FidgoGame& game) {
    const fidgo::FidgoGame::Outcome& outcome = game.LastOutcome();
    fidgo::LevelController* level = game.LevelController();

    nlohmann::ordered_json report;
    report["seed"] = _options.seed;
    report["level"] = level->CurrentLevelIndex();
    // The timer matters only for a lost match; a win is reported as "win" either way.
    report["outcome"] = outcome.won ? "win" : (outcome.timerEnd ? "timer_fail" : "fell");
    report["place"] = outcome.place;
    report["game_seconds"] = engine::Time::TimeAsDouble() - _startTime;
    report["frames"] = static_cast<long>(engine::Time::FrameCount()) - _startFrame;
    report["wall_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _startWall).count();
    report["pops"] = fidgo::FidgoObject::PopCount() - _startPops;
    report["owner_changes"] = fidgo::FidgoObject::OwnerChangeCount() - _startOwnerChanges;
    nlohmann::ordered_json characters = nlohmann::ordered_json::array();
    const auto& scores = level->ScoreLevels();
    const auto roster = game.CharactersController()->Characters();
    // Roster and scores are paired by index. A character beyond the end of the scores gets an
    // empty name and a score of 0, and one without a Character or StuckMeter component gets
    // neutral values, so every entry has the same keys.
    for (std::size_t i = 0; i < roster.size(); ++i) {
        auto* character = roster[i]->Transform()->GetGameObject()->GetComponent<fidgo::Character>();
        nlohmann::ordered_json entry;
        entry["index"] = static_cast<int>(i);
        entry["name"] = i < scores.size() ? scores[i].Name() : std::string();
        entry["score"] = i < scores.size() ? scores[i].Score() : 0;
        entry["best"] = character ? character->CountPop() : 0;
        entry["size"] = character ? character->CurrentScale().y : 0.0f;
        entry["color"] = character ? engine::ConfigReader::FormatColor(character->BaseColor()) : std::string();
        entry["fell"] = character != nullptr && character->Fell();
        entry["jumps"] = character ? character->JumpCount() : 0;
        const auto* meter = character ? character->GetComponent<fidgo::StuckMeter>() : nullptr;
        entry["stuck_seconds"] = meter ? meter->StuckSeconds() : 0.0f;
        entry["stuck_longest_seconds"] = meter ? meter->LongestStretch() : 0.0f;
        characters.push_back(std::move(entry));
    }
    report["characters"] = std::move(characters);
    if (const engine::RenderSystem* render = _host.Render()) {
        // Drawing at the end of the match, and the wall time of the match's last frames.
        const engine::FrameStats& stats = render->Stats();
        report["draw_calls"] = stats.Last().drawCalls;
        report["triangles"] = stats.Last().triangles;
        // Percentiles are in seconds and the report in milliseconds: 0.016 becomes 16.
        report["frame_ms"] = {{"p50", stats.Percentile(50) * 1000.0},
                              {"p95", stats.Percentile(95) * 1000.0},
                              {"p99", stats.Percentile(99) * 1000.0}};
    }
    // Count and phase are updated before the sink runs, so a sink that asks MatchesPlayed sees
    // this match included.
    ++_played;
    _phase = Phase::WaitingForMatch;
    if (_sink) _sink(report.dump());
}

}  // namespace fidgo_app
