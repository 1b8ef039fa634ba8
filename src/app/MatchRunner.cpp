#include "app/MatchRunner.h"

#include <nlohmann/json.hpp>

#include "app/GameHost.h"
#include "app/MatchFlow.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/core/GameManager.h"
#include "game/match/FidgoGame.h"
#include "game/match/FidgoObject.h"
#include "game/match/LevelController.h"
#include "game/match/SpawnController.h"
#include "game/profile/DataManager.h"

namespace fidgo_app {
namespace {

fidgo::FidgoGame* CurrentMatch() {
    if (!fidgo::FidgoGame::IsAwake() && engine::FindObjectOfType<fidgo::FidgoGame>() == nullptr) return nullptr;
    return fidgo::FidgoGame::Instance();
}

}  // namespace

MatchRunner::MatchRunner(GameHost& host, Options options, ReportSink sink)
    : _host(host), _options(options), _sink(std::move(sink)) {}

std::string MatchRunner::WithoutWallTime(const std::string& jsonLine) {
    auto json = nlohmann::ordered_json::parse(jsonLine, nullptr, false);
    if (json.is_discarded()) return jsonLine;
    json.erase("wall_ms");
    json.erase("frame_ms");
    return json.dump();
}

bool MatchRunner::AfterFrame() {
    if (_played >= _options.matches) return false;
    fidgo::FidgoGame* game = CurrentMatch();
    if (game == nullptr || !game->IsConfigured()) return true;
    switch (_phase) {
        case Phase::WaitingForMatch:
            if (game->GetHandle() == _matchController || !game->SpawnController()->IsSpawned() ||
                fidgo::GameManager::Instance()->CurrentStateGame() != fidgo::StateGameEnum::Menu) {
                break;
            }
            // A level asked for on the command line: the profile moves there and the arena is
            // built again for it, the way a finished level leads to the next one.
            if (_options.level && !_levelSet) {
                _levelSet = true;
                if (fidgo::DataManager::Instance()->LastLevel() != *_options.level) {
                    fidgo::DataManager::Instance()->SetIdLevel(*_options.level);
                    _matchController = game->GetHandle();
                    game->Restart();
                    break;
                }
            }
            StartMatch();
            break;
        case Phase::Playing:
            if (game->LastOutcome().decided) FinishMatch();
            break;
        case Phase::Ended: break;
    }
    return _played < _options.matches || _phase == Phase::Playing;
}

void MatchRunner::StartMatch() {
    fidgo::FidgoGame* game = fidgo::FidgoGame::Instance();
    _matchController = game->GetHandle();
    _phase = Phase::Playing;
    _startFrame = static_cast<long>(engine::Time::FrameCount());
    _startTime = engine::Time::TimeAsDouble();
    _startWall = std::chrono::steady_clock::now();
    _startPops = fidgo::FidgoObject::PopCount();
    _startOwnerChanges = fidgo::FidgoObject::OwnerChangeCount();
    if (_host.Render() != nullptr) _host.Render()->Stats().Reset();
    MatchFlow::Play();
}

void MatchRunner::FinishMatch() {
    fidgo::FidgoGame* game = fidgo::FidgoGame::Instance();
    const fidgo::FidgoGame::Outcome& outcome = game->LastOutcome();
    fidgo::LevelController* level = game->LevelController();

    nlohmann::ordered_json report;
    report["seed"] = _options.seed;
    report["level"] = level->CurrentLevelIndex();
    report["outcome"] = outcome.won ? "win" : (outcome.timerEnd ? "timer_fail" : "fell");
    report["place"] = outcome.place;
    report["game_seconds"] = engine::Time::TimeAsDouble() - _startTime;
    report["frames"] = static_cast<long>(engine::Time::FrameCount()) - _startFrame;
    report["wall_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _startWall).count();
    report["pops"] = fidgo::FidgoObject::PopCount() - _startPops;
    report["owner_changes"] = fidgo::FidgoObject::OwnerChangeCount() - _startOwnerChanges;
    nlohmann::ordered_json characters = nlohmann::ordered_json::array();
    const auto& scores = level->ScoreLevels();
    const auto roster = game->CharactersController()->Characters();
    for (std::size_t i = 0; i < roster.size(); ++i) {
        auto* character = roster[i]->Transform()->GetGameObject()->GetComponent<fidgo::Character>();
        nlohmann::ordered_json entry;
        entry["index"] = static_cast<int>(i);
        entry["name"] = i < scores.size() ? scores[i].Name() : std::string();
        entry["score"] = i < scores.size() ? scores[i].Score() : 0;
        entry["best"] = character ? character->CountPop() : 0;
        entry["size"] = character ? character->CurrentScale().y : 0.0f;
        characters.push_back(std::move(entry));
    }
    report["characters"] = std::move(characters);
    if (const engine::RenderSystem* render = _host.Render()) {
        // Drawing at the end of the match, and the wall time of the match's last frames.
        const engine::FrameStats& stats = render->Stats();
        report["draw_calls"] = stats.Last().drawCalls;
        report["triangles"] = stats.Last().triangles;
        report["frame_ms"] = {{"p50", stats.Percentile(50) * 1000.0},
                              {"p95", stats.Percentile(95) * 1000.0},
                              {"p99", stats.Percentile(99) * 1000.0}};
    }
    ++_played;
    _phase = Phase::WaitingForMatch;
    if (_sink) _sink(report.dump());
    if (_played >= _options.matches) return;

    MatchFlow::Continue();
}

}  // namespace fidgo_app
