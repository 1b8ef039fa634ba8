#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "app/DemoPilot.h"
#include "app/MatchRunner.h"
#include "engine/core/Random.h"
#include "game/match/FidgoGame.h"
#include "game/match/FidgoObject.h"
#include "game/match/LevelController.h"
#include "game/match/Location.h"
#include "game/match/SpawnController.h"

namespace app_test {
namespace {

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The match alone: how it was drawn (draw calls, triangles) changes with the renderer's batching,
// not with the game.
std::string MatchOnly(const std::string& report) {
    auto json = nlohmann::ordered_json::parse(report);
    json.erase("draw_calls");
    json.erase("triangles");
    return json.dump();
}

class MatchReplayTest : public HostFixture {
protected:
    // `afterFrame` runs after every frame of the match.
    std::string PlayOneMatch(std::uint64_t seed, int level, const std::function<void()>& afterFrame = {}) {
        engine::Random::Seed(seed);
        fidgo_app::DemoPilot pilot;
        Host().Engine().AddSystem(&pilot);
        std::vector<std::string> lines;
        fidgo_app::MatchRunner runner(Host(), {seed, level, 1}, [&lines](const std::string& line) { lines.push_back(line); });
        for (int frame = 0; frame < 20000; ++frame) {
            Host().Frame();
            if (afterFrame) afterFrame();
            if (!runner.AfterFrame()) break;
        }
        Host().Engine().RemoveSystem(&pilot);
        return lines.empty() ? std::string() : fidgo_app::MatchRunner::WithoutWallTime(lines.front());
    }
};

TEST_F(MatchReplayTest, TheSameSeedPlaysTheSameMatch) {
    const std::string report = PlayOneMatch(77, 1);
    ASSERT_FALSE(report.empty());
    const auto json = nlohmann::json::parse(report);
    EXPECT_EQ(json["level"], 1);
    EXPECT_GT(json["pops"].get<int>(), 0);
    EXPECT_GE(json["characters"].size(), 2u);  // the player and the level's bots
    EXPECT_GT(json["draw_calls"].get<int>(), 0);
    EXPECT_GT(json["triangles"].get<long>(), 0);
    EXPECT_FALSE(json.contains("frame_ms")) << "wall-clock times are left out of the replay";
    // Golden: a change to this hash means the match plays differently for the same seed. When
    // that is intended (new data, new rules), update it together with the change.
    EXPECT_EQ(Fnv1a(MatchOnly(report)), 13415222672162867580ull) << MatchOnly(report);
}

// A win moves the profile on to the next level; with `sameLevel` the next match plays the same one
// again (the memory soak stays on the stress level that way).
TEST_F(MatchReplayTest, AfterAWinTheNextMatchGoesOnUnlessItKeepsTheSameLevel) {
    for (const bool sameLevel : {false, true}) {
        engine::Random::Seed(3);
        fidgo_app::DemoPilot pilot;
        Host().Engine().AddSystem(&pilot);
        std::vector<nlohmann::json> reports;
        fidgo_app::MatchRunner runner(Host(), {3, 0, 2, sameLevel},
                                      [&reports](const std::string& line) { reports.push_back(nlohmann::json::parse(line)); });
        for (int frame = 0; frame < 40000 && runner.AfterFrame(); ++frame) Host().Frame();
        Host().Engine().RemoveSystem(&pilot);
        ASSERT_EQ(reports.size(), 2u) << "same level: " << sameLevel;
        ASSERT_EQ(reports[0]["outcome"], "win") << "the autopilot wins the first level with this seed";
        EXPECT_EQ(reports[0]["level"], 0);
        EXPECT_EQ(reports[1]["level"], sameLevel ? 0 : 1) << "same level: " << sameLevel;
    }
}

// The scores move by one count per change of owner; after every change they must be what counting
// every bubble's owner gives.
TEST_F(MatchReplayTest, TheRunningScoresAreAFullCountAfterEveryChange) {
    const fidgo::LevelController* watched = nullptr;
    int recounts = 0;
    std::vector<std::string> wrong;
    auto check = [&recounts, &wrong](const std::vector<fidgo::LevelController::ScoreLevel>& records) {
        ++recounts;
        const fidgo::Location* location = fidgo::FidgoGame::Instance()->SpawnController()->CurrentLocation();
        std::vector<int> counted(records.size() + 1, 0);
        for (const fidgo::FidgoObject* bubble : location->FidgosList()) {
            const int owner = bubble->OwnerObject();
            if (owner >= 0 && owner < static_cast<int>(counted.size())) ++counted[static_cast<std::size_t>(owner)];
        }
        for (const auto& record : records) {
            const int full = counted[static_cast<std::size_t>(record.CharacterId())];
            if (record.Score() != full && wrong.size() < 5) {
                wrong.push_back("character " + std::to_string(record.CharacterId()) + " has " +
                                std::to_string(record.Score()) + ", counted " + std::to_string(full));
            }
        }
    };
    const std::string report = PlayOneMatch(11, 5, [&] {
        const fidgo::FidgoGame* game = fidgo::FidgoGame::Instance();
        fidgo::LevelController* levels = game != nullptr ? game->LevelController() : nullptr;
        if (levels == nullptr || levels == watched) return;
        watched = levels;
        levels->OnUpdateScore.Add(levels, check);
    });
    ASSERT_FALSE(report.empty());
    const int changes = nlohmann::json::parse(report)["owner_changes"].get<int>();
    EXPECT_GT(changes, 300);
    EXPECT_GE(recounts, changes);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

}  // namespace
}  // namespace app_test
